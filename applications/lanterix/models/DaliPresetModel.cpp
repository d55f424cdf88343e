#include "applications/lanterix/models/DaliPresetModel.h"

DaliPresetModel *DaliPresetModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static DaliPresetModel *const model = new DaliPresetModel;
    return model;
}
