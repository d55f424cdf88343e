#include "applications/lanterix/models/PlaybackGroupModel.h"

PlaybackGroupModel *PlaybackGroupModel::instance()
{
    // Never destroyed: views may still hold it while the process ends.
    static PlaybackGroupModel *const model = new PlaybackGroupModel;
    return model;
}
