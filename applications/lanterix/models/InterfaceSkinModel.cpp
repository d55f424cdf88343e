#include "applications/lanterix/models/InterfaceSkinModel.h"

InterfaceSkinModel *InterfaceSkinModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static InterfaceSkinModel *const model = new InterfaceSkinModel;
    return model;
}
