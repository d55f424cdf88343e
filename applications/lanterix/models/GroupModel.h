#pragma once

// The process-wide list of the project's fixture groups (array 5).
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT GroupModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static GroupModel *instance();

private:
    GroupModel() = default;
};
