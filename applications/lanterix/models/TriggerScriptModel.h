#pragma once

// The process-wide list of the project's trigger scripts.
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT TriggerScriptModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static TriggerScriptModel *instance();

private:
    TriggerScriptModel() = default;
};
