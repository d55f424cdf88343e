#pragma once

// The process-wide list of the skins of the project's touch-panel interfaces.
//
// Stand-in: see ProjectObjectModel (no rows yet); completed by its item-model
// subsystem.
//
// Thread: GUI. Made on first use; lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/ProjectObjectModel.h"

class LANTERIX_EXPORT InterfaceSkinModel : public ProjectObjectModel
{
    Q_OBJECT

public:
    static InterfaceSkinModel *instance();

private:
    InterfaceSkinModel() = default;
};
