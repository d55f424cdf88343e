#include "applications/lanterix/models/RemoteDeviceModel.h"

RemoteDeviceModel *RemoteDeviceModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static RemoteDeviceModel *const model = new RemoteDeviceModel;
    return model;
}
