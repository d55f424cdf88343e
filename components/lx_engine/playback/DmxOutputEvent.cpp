#include "components/lx_engine/playback/DmxOutputEvent.h"

#include "os/DebugOutput.h"

namespace OutputLive {

DmxOutputEvent::DmxOutputEvent(qint32 controllerId, std::unique_ptr<LiveOutputRecord> record)
    : QEvent(eventType())
    , m_controllerId(controllerId)
    , m_record(std::move(record))
{
    QB_ASSERT(m_record);
}

DmxOutputEvent::~DmxOutputEvent() = default;

QEvent::Type DmxOutputEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace OutputLive
