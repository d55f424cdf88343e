#pragma once

// Posted to the application object when the live state of a time source that
// controllers report changes: the source's number (timecode buses 100 to 111,
// audio buses 200 to 203) and whether it now runs.
//
// Thread: made on any thread, delivered on the GUI thread.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QEvent>

class QUELBY_COMMON_EXPORT TimecodeStateChangeEvent : public QEvent
{
public:
    TimecodeStateChangeEvent(quint8 busId, bool running);
    ~TimecodeStateChangeEvent() override;

    quint8 busId() const { return m_busId; }
    bool isRunning() const { return m_running; }

    // Registered with Qt on first use; any thread.
    static QEvent::Type eventType();

private:
    quint8 m_busId;
    bool m_running;
};
