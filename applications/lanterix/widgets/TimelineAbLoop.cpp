#include "applications/lanterix/widgets/TimelineAbLoop.h"

#include <QtGui/QAction>

TimelineAbLoop::TimelineAbLoop(QObject *parent)
    : QObject(parent)
    , m_action(new QAction(tr("A/B Loop"), this))
{
    m_action->setCheckable(true);
}

TimelineAbLoop::~TimelineAbLoop() = default;

void TimelineAbLoop::setUnavailable(bool unavailable)
{
    if (unavailable)
        m_action->setChecked(false);
    m_action->setEnabled(!unavailable);
}

void TimelineAbLoop::setTimeline(qint32 timeline)
{
    m_timeline = timeline;
}

void TimelineAbLoop::refreshRegion()
{
}
