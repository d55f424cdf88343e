#include "applications/lanterix/commands/ObjectCreatedEvent.h"

ObjectCreatedEvent::ObjectCreatedEvent(qint32 arrayId, Archive::ObjectId objectNumber)
    : ArchiveObjectEvent(eventType(), arrayId, objectNumber)
{
}

ObjectCreatedEvent::ObjectCreatedEvent(qint32 arrayId, BitVector objects)
    : ArchiveObjectEvent(eventType(), arrayId, std::move(objects))
{
}

ObjectCreatedEvent::~ObjectCreatedEvent() = default;

QEvent::Type ObjectCreatedEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
