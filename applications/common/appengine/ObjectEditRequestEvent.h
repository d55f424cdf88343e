#pragma once

// Asks the user interface to open the editor of objects of one array: posted
// to the application object by the issues list, the screen properties panel
// and the script picker. Names the array and the object numbers.
//
// Thread: made on the GUI thread, delivered there; the event owns its bit set.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/util/ArchiveObjectEvent.h"

class QUELBY_COMMON_EXPORT ObjectEditRequestEvent : public ArchiveObjectEvent
{
public:
    ObjectEditRequestEvent(qint32 arrayId, Archive::ObjectId objectNumber);
    ObjectEditRequestEvent(qint32 arrayId, BitVector objects);
    ~ObjectEditRequestEvent() override;

    // Registered with Qt on first use; any thread.
    static QEvent::Type eventType();
};
