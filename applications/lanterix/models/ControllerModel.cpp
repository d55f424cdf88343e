#include "applications/lanterix/models/ControllerModel.h"

ControllerModel *ControllerModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static ControllerModel *const model = new ControllerModel;
    return model;
}
