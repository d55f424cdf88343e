#include "zephon_core/util/SyncPropertyAnimation.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QTimeLine>

#include <algorithm>
#include <map>
#include <memory>

namespace {

struct SharedTimeLine
{
    int users = 0;
    std::unique_ptr<QTimeLine> timeLine; // no parent: the table owns it
};

// Period in milliseconds → its time line. GUI thread only.
std::map<int, SharedTimeLine> &sharedTimeLines()
{
    static std::map<int, SharedTimeLine> table;
    return table;
}

} // namespace

SyncPropertyAnimation::SyncPropertyAnimation(QObject *parent)
    : QObject(parent), m_animation(new QPropertyAnimation(this))
{
}

SyncPropertyAnimation::~SyncPropertyAnimation()
{
    // Leaving the user count up would keep the period's time line alive (and
    // ticking) after its last animation is gone.
    detach();
}

bool SyncPropertyAnimation::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Paused;
}

int SyncPropertyAnimation::period() const
{
    return m_animation->duration();
}

void SyncPropertyAnimation::attach()
{
    const int periodMs = m_animation->duration();
    SharedTimeLine &entry = sharedTimeLines()[periodMs];
    if (!entry.timeLine) {
        // A time line cannot run with no duration; a period below 1 ms gets 1 ms.
        entry.timeLine = std::make_unique<QTimeLine>(std::max(periodMs, 1));
        entry.timeLine->setLoopCount(0);
        entry.timeLine->setEasingCurve(QEasingCurve::Linear);
        entry.timeLine->setFrameRange(0, kLastFrame);
        entry.timeLine->start();
    }
    connect(entry.timeLine.get(), &QTimeLine::frameChanged, this,
            &SyncPropertyAnimation::frameChanged);
    ++entry.users;
    m_attachedPeriodMs = periodMs;
}

void SyncPropertyAnimation::detach()
{
    if (m_attachedPeriodMs < 0)
        return;
    auto &table = sharedTimeLines();
    const auto it = table.find(m_attachedPeriodMs);
    m_attachedPeriodMs = -1;
    if (it == table.end())
        return;
    disconnect(it->second.timeLine.get(), &QTimeLine::frameChanged, this,
               &SyncPropertyAnimation::frameChanged);
    if (--it->second.users <= 0)
        table.erase(it);
}

void SyncPropertyAnimation::frameChanged(int frame)
{
    const qint64 duration = m_animation->duration();
    // 511, not 512: the last frame maps to twice the period, i.e. back to 0.
    // 64-bit, so that long periods cannot overflow.
    qint64 t = 2 * qint64(frame) * duration / kLastFrame;
    if (t > duration)
        t = 2 * duration - t;
    m_animation->setCurrentTime(int(t));
}

void SyncPropertyAnimation::setRunning(bool running)
{
    if (running == isRunning())
        return;
    if (running) {
        attach();
        m_animation->start(QAbstractAnimation::KeepWhenStopped);
        m_animation->pause();
    } else {
        detach();
        m_animation->stop();
        applyOffValue();
    }
}

void SyncPropertyAnimation::setPeriod(int periodMs)
{
    if (periodMs == m_animation->duration())
        return;
    if (isRunning()) {
        detach();
        m_animation->stop();
        m_animation->setDuration(periodMs);
        attach();
        m_animation->start(QAbstractAnimation::KeepWhenStopped);
        m_animation->pause();
    } else {
        m_animation->setDuration(periodMs);
    }
}

void SyncPropertyAnimation::setOffValue(const QVariant &value)
{
    m_offValue = value;
    if (!isRunning())
        applyOffValue();
}

void SyncPropertyAnimation::applyOffValue()
{
    QObject *target = m_animation->targetObject();
    if (!target)
        return;
    target->setProperty(m_animation->propertyName().constData(), m_offValue);
}

int SyncPropertyAnimation::sharedTimeLineUsers(int periodMs)
{
    const auto &table = sharedTimeLines();
    const auto it = table.find(periodMs);
    return it == table.end() ? 0 : it->second.users;
}

QTimeLine *SyncPropertyAnimation::sharedTimeLine(int periodMs)
{
    const auto &table = sharedTimeLines();
    const auto it = table.find(periodMs);
    return it == table.end() ? nullptr : it->second.timeLine.get();
}
