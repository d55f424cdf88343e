#pragma once

// The event that carries one live-output record to the node controller: the
// controller's object number and the record, owned by the event (deleting
// the event deletes the record). Its type is registered once for the
// process.
//
// Thread: made on any thread, posted to the node controller's (GUI) thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/playback/LiveOutputRecord.h"

#include <QtCore/QEvent>

#include <memory>

namespace OutputLive {

class LX_ENGINE_EXPORT DmxOutputEvent : public QEvent
{
public:
    // `record` must not be null.
    DmxOutputEvent(qint32 controllerId, std::unique_ptr<LiveOutputRecord> record);
    ~DmxOutputEvent() override;

    static QEvent::Type eventType();

    qint32 controllerId() const { return m_controllerId; }
    const LiveOutputRecord &record() const { return *m_record; }

private:
    qint32 m_controllerId;
    std::unique_ptr<LiveOutputRecord> m_record;
};

} // namespace OutputLive
