#pragma once

// Posted to the application object by a patch command after its first run
// only: a copy of the patch records it created (possibly none), for the patch
// sheet to show.
//
// Thread: made on the GUI thread, delivered there.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/widgets/PatchRecordContainer.h"

#include <QtCore/QEvent>

class LANTERIX_EXPORT PatchCreatedEvent : public QEvent
{
public:
    explicit PatchCreatedEvent(PatchRecordContainer records);
    ~PatchCreatedEvent() override;

    const PatchRecordContainer &records() const { return m_records; }

    // Registered with Qt on first use; any thread.
    static QEvent::Type eventType();

private:
    PatchRecordContainer m_records;
};
