#include "applications/lanterix/ApplicationLaunchedEvent.h"

ApplicationLaunchedEvent::ApplicationLaunchedEvent()
    : QEvent(eventType())
{
}

ApplicationLaunchedEvent::~ApplicationLaunchedEvent() = default;

QEvent::Type ApplicationLaunchedEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
