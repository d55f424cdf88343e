#pragma once

// A section of a timeline's waypoints: its start and end in milliseconds and
// its waypoints by number (1 to 0xFFFE; 0 and 0xFFFF name the section's
// start and end markers in a waypoint id and never hold a waypoint).
//
// Stored form (inside the element kRecordTag that the timeline opens):
//   uint32 start, uint32 end,
//   element "map" (8): int32 count, then per waypoint in number order int16
//   number and the element Waypoint::kRecordTag (333) around the waypoint.
// A number met twice updates the waypoint read first. The count is checked
// before any waypoint is read.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Waypoint.h"

#include <map>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT WaypointSection
{
public:
    static constexpr int kRecordTag = 332;
    static constexpr quint32 kUnset = 0x7FFFFFFF;
    // More entries than 16-bit numbers exist is damaged input.
    static constexpr qint32 kMaxStoredWaypoints = 0x10000;

    WaypointSection() = default;
    WaypointSection(quint32 start, quint32 end) : m_start(start), m_end(end) {}

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }
    void setStart(quint32 start) { m_start = start; }
    void setEnd(quint32 end) { m_end = end; }

    const std::map<quint16, Waypoint> &waypoints() const { return m_waypoints; }
    // The waypoint of `number`, or null.
    const Waypoint *waypoint(quint16 number) const;
    Waypoint *waypoint(quint16 number);
    // Inserts `waypoint` as `number`; a number already present keeps its
    // waypoint. Answers whether it was inserted.
    bool insertWaypoint(quint16 number, const Waypoint &waypoint);
    // Answers whether the number was present.
    bool eraseWaypoint(quint16 number);
    // The highest waypoint number, 0 when there are none.
    quint16 highestNumber() const;

    // The fields inside the owner's element. Throws std::runtime_error on
    // short or damaged input (a negative or oversized count included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const WaypointSection &, const WaypointSection &) = default;

private:
    quint32 m_start = kUnset;
    quint32 m_end = kUnset;
    std::map<quint16, Waypoint> m_waypoints;
};
