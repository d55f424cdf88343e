#include "applications/lanterix/models/TimelineFlagModel.h"

TimelineFlagModel *TimelineFlagModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static TimelineFlagModel *const model = new TimelineFlagModel;
    return model;
}
