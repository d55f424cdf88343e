#include "zephon_core/archive/AutoSaveScheduler.h"

#include <QtCore/QObject>

namespace Archive {

namespace {

// Coarse Qt timers of the owning object: their events reach its timerEvent.
class ObjectTimerSource final : public AutoSaveScheduler::TimerSource
{
public:
    explicit ObjectTimerSource(QObject &owner) : m_owner(owner) {}
    int startTimer(qint32 intervalMs) override { return m_owner.startTimer(intervalMs, Qt::CoarseTimer); }
    void killTimer(int timerId) override { m_owner.killTimer(timerId); }

private:
    QObject &m_owner;
};

} // namespace

AutoSaveScheduler::TimerSource::~TimerSource() = default;

AutoSaveScheduler::AutoSaveScheduler(QObject &owner, qint32 quietDelayMs, qint32 maxDelayMs,
                                     std::function<void()> save)
    : m_quietDelayMs(quietDelayMs)
    , m_maxDelayMs(maxDelayMs)
    , m_save(std::move(save))
    , m_ownTimers(std::make_unique<ObjectTimerSource>(owner))
    , m_timers(m_ownTimers.get())
{
}

// Running Qt timers end with their object; a borrowed source may be gone.
AutoSaveScheduler::~AutoSaveScheduler() = default;

void AutoSaveScheduler::setTimerSource(TimerSource *source)
{
    m_timers = source ? source : m_ownTimers.get();
    m_quietTimerId = 0;
    m_maxTimerId = 0;
}

void AutoSaveScheduler::request()
{
    if (m_quietDelayMs == FormatInfo::kAutoSaveDisabled)
        return;
    if (m_quietTimerId != 0)
        m_timers->killTimer(m_quietTimerId);
    m_quietTimerId = m_timers->startTimer(m_quietDelayMs);
    if (m_maxTimerId == 0 && m_maxDelayMs != FormatInfo::kAutoSaveDisabled)
        m_maxTimerId = m_timers->startTimer(m_maxDelayMs);
}

bool AutoSaveScheduler::handleTimer(int timerId)
{
    if (timerId == 0 || (timerId != m_quietTimerId && timerId != m_maxTimerId))
        return false;
    m_save();
    stopTimers();
    return true;
}

void AutoSaveScheduler::stopTimers()
{
    if (m_quietTimerId != 0)
        m_timers->killTimer(m_quietTimerId);
    if (m_maxTimerId != 0)
        m_timers->killTimer(m_maxTimerId);
    m_quietTimerId = 0;
    m_maxTimerId = 0;
}

} // namespace Archive
