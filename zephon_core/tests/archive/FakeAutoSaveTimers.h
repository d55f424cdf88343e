#pragma once

// A timer source for AutoSaveScheduler driven by a manual clock: timers
// repeat like Qt's and their expiries are delivered as QTimerEvents to the
// target object (the database, whose own timerEvent then runs), in time
// order, while the test moves the clock on. Nothing waits for real time.

#include "zephon_core/archive/AutoSaveScheduler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtCore/QTimerEvent>

#include <algorithm>
#include <map>

class FakeAutoSaveTimers final : public Archive::AutoSaveScheduler::TimerSource
{
public:
    // `target` must outlive the timers.
    explicit FakeAutoSaveTimers(QObject &target) : m_target(target) {}

    int startTimer(qint32 intervalMs) override
    {
        const int id = m_nextId++;
        m_timers[id] = Timer{m_nowMs + intervalMs, intervalMs};
        ++m_startedCount;
        return id;
    }
    void killTimer(int timerId) override { m_timers.erase(timerId); }

    // Moves the clock to `ms`, delivering every expiry up to it on the way.
    void advanceTo(qint64 ms)
    {
        for (;;) {
            const auto next = std::min_element(m_timers.begin(), m_timers.end(), [](const auto &a, const auto &b) {
                return a.second.dueMs < b.second.dueMs;
            });
            if (next == m_timers.end() || next->second.dueMs > ms)
                break;
            const int id = next->first;
            m_nowMs = next->second.dueMs;
            next->second.dueMs += next->second.intervalMs;
            QTimerEvent event(id); // the handler may kill timers: no iterator is kept
            QCoreApplication::sendEvent(&m_target, &event);
        }
        m_nowMs = std::max(m_nowMs, ms);
    }

    qint64 nowMs() const { return m_nowMs; }
    int startedCount() const { return m_startedCount; }
    std::size_t runningCount() const { return m_timers.size(); }

private:
    struct Timer
    {
        qint64 dueMs;
        qint64 intervalMs;
    };

    QObject &m_target;
    std::map<int, Timer> m_timers;
    qint64 m_nowMs = 0;
    int m_nextId = 1;
    int m_startedCount = 0;
};
