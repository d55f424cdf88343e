#include "applications/common/appengine/ObjectEditRequestEvent.h"

ObjectEditRequestEvent::ObjectEditRequestEvent(qint32 arrayId, Archive::ObjectId objectNumber)
    : ArchiveObjectEvent(eventType(), arrayId, objectNumber)
{
}

ObjectEditRequestEvent::ObjectEditRequestEvent(qint32 arrayId, BitVector objects)
    : ArchiveObjectEvent(eventType(), arrayId, std::move(objects))
{
}

ObjectEditRequestEvent::~ObjectEditRequestEvent() = default;

QEvent::Type ObjectEditRequestEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
