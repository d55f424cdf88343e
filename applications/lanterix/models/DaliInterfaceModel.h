#pragma once

// The process-wide list of the project's DALI interfaces (array 12).
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT DaliInterfaceModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static DaliInterfaceModel *instance();

private:
    DaliInterfaceModel() = default;
};
