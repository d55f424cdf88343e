#include "applications/lanterix/models/MediaClipModelTanselProjectStrategy.h"

MediaClipModelTanselProjectStrategy::MediaClipModelTanselProjectStrategy(TanselApp *application)
    : m_application(application)
{
}
