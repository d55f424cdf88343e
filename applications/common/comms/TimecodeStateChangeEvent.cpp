#include "applications/common/comms/TimecodeStateChangeEvent.h"

TimecodeStateChangeEvent::TimecodeStateChangeEvent(quint8 busId, bool running)
    : QEvent(eventType())
    , m_busId(busId)
    , m_running(running)
{
}

TimecodeStateChangeEvent::~TimecodeStateChangeEvent() = default;

QEvent::Type TimecodeStateChangeEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
