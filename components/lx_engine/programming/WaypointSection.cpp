#include "components/lx_engine/programming/WaypointSection.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace {
const Archive::TypeRegistration s_registration{WaypointSection::kRecordTag, "WaypointSection"};
} // namespace

const Waypoint *WaypointSection::waypoint(quint16 number) const
{
    const auto it = m_waypoints.find(number);
    return it == m_waypoints.end() ? nullptr : &it->second;
}

Waypoint *WaypointSection::waypoint(quint16 number)
{
    const auto it = m_waypoints.find(number);
    return it == m_waypoints.end() ? nullptr : &it->second;
}

bool WaypointSection::insertWaypoint(quint16 number, const Waypoint &waypoint)
{
    return m_waypoints.emplace(number, waypoint).second;
}

bool WaypointSection::eraseWaypoint(quint16 number)
{
    return m_waypoints.erase(number) != 0;
}

quint16 WaypointSection::highestNumber() const
{
    return m_waypoints.empty() ? 0 : m_waypoints.rbegin()->first;
}

void WaypointSection::load(InStream &stream)
{
    quint32 start = 0;
    quint32 end = 0;
    stream >> start >> end;
    stream.beginElement(StreamCode::Map);
    qint32 count = 0;
    stream >> count;
    if (count < 0 || count > kMaxStoredWaypoints)
        throw std::runtime_error("Damaged waypoint section: " + std::to_string(count) + " waypoints");
    std::map<quint16, Waypoint> waypoints;
    for (qint32 i = 0; i < count; ++i) {
        qint16 number = 0;
        stream >> number;
        // A new number starts from the defaults; a repeated one is read over.
        Waypoint &waypoint = waypoints[quint16(number)];
        stream.beginElement(Waypoint::kRecordTag);
        waypoint.load(stream);
        stream.endElement(Waypoint::kRecordTag);
    }
    stream.endElement(StreamCode::Map);
    m_start = start;
    m_end = end;
    m_waypoints = std::move(waypoints);
}

void WaypointSection::save(OutStream &stream) const
{
    stream << m_start << m_end;
    stream.beginElement(StreamCode::Map, true);
    stream << qint32(m_waypoints.size());
    for (const auto &[number, waypoint] : m_waypoints) {
        stream << qint16(number);
        stream.beginElement(Waypoint::kRecordTag, true);
        waypoint.save(stream);
        stream.endElement(Waypoint::kRecordTag);
    }
    stream.endElement(StreamCode::Map);
}
