#include "applications/lanterix/models/TriggerScriptModel.h"

TriggerScriptModel *TriggerScriptModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static TriggerScriptModel *const model = new TriggerScriptModel;
    return model;
}
