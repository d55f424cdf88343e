#pragma once

// Posted to the application object by a command that created objects, after
// its first run only: names the array and the new object numbers, so that the
// views can reveal and select them.
//
// Thread: made on the GUI thread, delivered there; the event owns its bit set.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

class LANTERIX_EXPORT ObjectCreatedEvent : public ArchiveObjectEvent
{
public:
    ObjectCreatedEvent(qint32 arrayId, Archive::ObjectId objectNumber);
    ObjectCreatedEvent(qint32 arrayId, BitVector objects);
    ~ObjectCreatedEvent() override;

    // Registered with Qt on first use; any thread.
    static QEvent::Type eventType();
};
