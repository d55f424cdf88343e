#include "applications/lanterix/models/LayoutModel.h"

LayoutModel *LayoutModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static LayoutModel *const model = new LayoutModel;
    return model;
}
