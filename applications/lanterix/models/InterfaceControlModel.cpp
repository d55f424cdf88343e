#include "applications/lanterix/models/InterfaceControlModel.h"

InterfaceControlModel *InterfaceControlModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static InterfaceControlModel *const model = new InterfaceControlModel;
    return model;
}
