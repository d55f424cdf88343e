#include "applications/lanterix/models/GroupModel.h"

GroupModel *GroupModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static GroupModel *const model = new GroupModel;
    return model;
}
