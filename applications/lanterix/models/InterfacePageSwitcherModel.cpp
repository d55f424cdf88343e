#include "applications/lanterix/models/InterfacePageSwitcherModel.h"

InterfacePageSwitcherModel *InterfacePageSwitcherModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static InterfacePageSwitcherModel *const model = new InterfacePageSwitcherModel;
    return model;
}
