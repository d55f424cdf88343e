#include "applications/lanterix/widgets/TimelinePainter.h"

TimelinePainter::TimelinePainter(MediaMetaDataProvider *metaDataProvider)
    : m_metaDataProvider(metaDataProvider)
{
}
