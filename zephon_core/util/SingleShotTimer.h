#pragma once

// A restartable one-shot timer behind an interface, so that code that acts
// when a delay has passed can be driven step by step in tests instead of
// waiting for real time. Thread: the one that made it; the handler runs there.
//
// create() gives the QTimer-backed timer the program uses; tests hand a
// Factory that makes their own doubles.

#include "zephon_core/ZephonCoreGlobal.h"

#include <functional>
#include <memory>

class ZEPHON_CORE_EXPORT SingleShotTimer
{
public:
    using Factory = std::function<std::unique_ptr<SingleShotTimer>()>;

    // A QTimer-backed timer on the calling thread's event loop.
    static std::unique_ptr<SingleShotTimer> create();

    virtual ~SingleShotTimer();

    // Runs `handler` each time the timer runs out (once per start). The
    // handler may start the timer again.
    void setTimeoutHandler(std::function<void()> handler) { m_handler = std::move(handler); }

    // Starts, or restarts from now, so that the handler runs once after
    // `intervalMs` milliseconds (0 or less: at the next event-loop pass).
    virtual void start(int intervalMs) = 0;
    // Stops without running the handler; nothing when not active.
    virtual void stop() = 0;
    // Started and not yet run out or stopped.
    virtual bool isActive() const = 0;

protected:
    // For implementations: the timer has run out (it is no longer active).
    void expire()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};
