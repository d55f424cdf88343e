#pragma once

// The process-wide list of the project's layouts (array 23).
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT LayoutModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static LayoutModel *instance();

private:
    LayoutModel() = default;
};
