#include "applications/lanterix/commands/PatchCreatedEvent.h"

PatchCreatedEvent::PatchCreatedEvent(PatchRecordContainer records)
    : QEvent(eventType())
    , m_records(std::move(records))
{
}

PatchCreatedEvent::~PatchCreatedEvent() = default;

QEvent::Type PatchCreatedEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
