#include "applications/lanterix/models/TextSlotModel.h"

TextSlotModel *TextSlotModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static TextSlotModel *const model = new TextSlotModel;
    return model;
}
