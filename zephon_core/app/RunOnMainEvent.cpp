#include "zephon_core/app/RunOnMainEvent.h"

#include "os/DebugOutput.h"

RunOnMainEvent::RunOnMainEvent(std::function<void()> function)
    : QEvent(eventType()), m_function(std::move(function))
{
}

RunOnMainEvent::~RunOnMainEvent() = default;

std::future<void> RunOnMainEvent::future()
{
    return m_promise.get_future();
}

void RunOnMainEvent::run()
{
    QB_SOFT_ASSERT(m_function);
    try {
        m_function();
    } catch (...) {
        // The waiting task owns the failure: it rethrows from its future.
        m_promise.set_exception(std::current_exception());
        return;
    }
    m_promise.set_value();
}

QEvent::Type RunOnMainEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
