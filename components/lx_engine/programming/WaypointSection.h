#pragma once

// A section of a timeline's waypoints: its start and end in milliseconds and
// its waypoints by number.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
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

    quint32 start() const { return m_start; }
    quint32 end() const { return m_end; }
    const std::map<quint16, Waypoint> &waypoints() const { return m_waypoints; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const WaypointSection &, const WaypointSection &) = default;

private:
    quint32 m_start = kUnset;
    quint32 m_end = kUnset;
    std::map<quint16, Waypoint> m_waypoints;
};
