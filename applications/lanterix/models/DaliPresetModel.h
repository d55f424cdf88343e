#pragma once

// The process-wide list of the project's DALI presets.
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT DaliPresetModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static DaliPresetModel *instance();

private:
    DaliPresetModel() = default;
};
