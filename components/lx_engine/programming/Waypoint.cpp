#include "components/lx_engine/programming/Waypoint.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// Shares the section's registered name: the stored tag of a waypoint.
const Archive::TypeRegistration s_registration{Waypoint::kRecordTag, "WaypointSection"};
} // namespace

void Waypoint::load(InStream &stream)
{
    stream >> m_type >> m_offset;
}

void Waypoint::save(OutStream &stream) const
{
    stream << m_type << m_offset;
}

qint64 defaultWaypointTime(qint8 type, quint16 offset)
{
    qint32 eventMinute = 0;
    switch (type) {
    case 0: eventMinute = 360; break;
    case 1: eventMinute = 1080; break;
    case 3: eventMinute = 336; break;
    case 4: eventMinute = 1104; break;
    case 5: eventMinute = 312; break;
    case 6: eventMinute = 1128; break;
    default: break; // 2 (no event) and unknown types count from midnight
    }
    return (qint64(eventMinute) + offset) * 60000;
}
