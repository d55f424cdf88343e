#pragma once

// Decides when a database saves itself: a burst of save requests is answered
// by one save, once no request has come for the quiet delay, or at the latest
// the maximum delay after the first request of the burst. Owned by its
// Database, which forwards its autosave requests and its timer events here
// and provides the save.
//
// Idle (no timer) -> waiting (quiet timer, and the maximum timer from the
// first request of a burst) -> saving (inside handleTimer) -> idle.
//
// Thread: the database object's thread only; not locked. The timers come from
// a TimerSource: by default coarse Qt timers of the owning object, whose
// events reach the owner's timerEvent; tests put in a source driven by a
// manual clock.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/FormatInfo.h"

#include <QtCore/qglobal.h>

#include <functional>
#include <memory>

class QObject;

namespace Archive {

class ZEPHON_CORE_EXPORT AutoSaveScheduler
{
public:
    // Starts and stops repeating timers whose expiry is delivered as a
    // QTimerEvent with the timer's id to the object the source serves.
    class ZEPHON_CORE_EXPORT TimerSource
    {
    public:
        virtual ~TimerSource();
        // A non-zero timer id, or 0 when no timer could be started.
        virtual int startTimer(qint32 intervalMs) = 0;
        virtual void killTimer(int timerId) = 0;
    };

    // Delays in milliseconds: FormatInfo::kAutoSaveDisabled as the maximum
    // delay switches the maximum timer off, as the quiet delay autosaving
    // altogether. `owner` receives the timer events of the default source
    // and must outlive the scheduler. `save` runs when either timer fires; it must not
    // throw (the database catches and logs its save errors inside it).
    AutoSaveScheduler(QObject &owner, qint32 quietDelayMs, qint32 maxDelayMs, std::function<void()> save);
    ~AutoSaveScheduler();
    AutoSaveScheduler(const AutoSaveScheduler &) = delete;
    AutoSaveScheduler &operator=(const AutoSaveScheduler &) = delete;

    // Replaces the timer source (null: the owner's own Qt timers again). Any
    // timer of the previous source is forgotten, not stopped. A given source
    // is borrowed and must outlive the scheduler or be replaced first.
    void setTimerSource(TimerSource *source);

    // A save was asked for: restarts the quiet timer, and starts the maximum
    // timer unless it already runs. Nothing when autosaving is off.
    void request();
    // For the owner's timerEvent: true when `timerId` is one of the two
    // timers; then the save has run and both timers are stopped.
    bool handleTimer(int timerId);

    qint32 quietDelayMs() const { return m_quietDelayMs; }
    qint32 maxDelayMs() const { return m_maxDelayMs; }
    // 0 while the timer does not run.
    int quietTimerId() const { return m_quietTimerId; }
    int maxTimerId() const { return m_maxTimerId; }

private:
    void stopTimers();

    const qint32 m_quietDelayMs;
    const qint32 m_maxDelayMs;
    const std::function<void()> m_save;
    std::unique_ptr<TimerSource> m_ownTimers;
    TimerSource *m_timers; // m_ownTimers or a borrowed source
    int m_quietTimerId = 0;
    int m_maxTimerId = 0;
};

} // namespace Archive
