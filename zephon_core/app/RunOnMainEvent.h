#pragma once

// Work a background task needs done on the GUI thread: the task takes the
// event's future, posts the event to the application object and waits on the
// future while the GUI thread runs the function (ZephonApp::event calls
// run()).
//
// The future becomes ready only after the function has returned. When the
// function throws, the exception is stored in the future, so the waiting
// task's get() rethrows it instead of waiting forever; an event destroyed
// unrun (the event loop ended first) leaves the future with a broken-promise
// error.
//
// Thread: made and posted on any thread; run() on the receiver's thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QEvent>

#include <functional>
#include <future>

class ZEPHON_CORE_EXPORT RunOnMainEvent : public QEvent
{
public:
    // `function` must not be empty (an empty one is reported and its
    // std::bad_function_call reaches the future).
    explicit RunOnMainEvent(std::function<void()> function);
    ~RunOnMainEvent() override;

    // Call once, before posting.
    [[nodiscard]] std::future<void> future();

    // Calls the function, then fulfils the promise with its outcome. Call once.
    void run();

    // The event type, registered with Qt on first use; any thread.
    static QEvent::Type eventType();

private:
    std::function<void()> m_function;
    std::promise<void> m_promise;
};
