#pragma once

// One waypoint of a timeline's waypoint section: its type (the astronomical
// event it follows) and its offset in minutes from that event. Types:
// 0 sunrise, 1 sunset, 2 no event (the offset is minutes after midnight),
// 3 civil dawn, 4 civil dusk, 5 nautical dawn, 6 nautical dusk; -1 is the
// type of a waypoint whose fields were never set.
//
// Stored form (inside the element kRecordTag that the section opens):
//   int8 type, uint16 offset.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Waypoint
{
public:
    static constexpr int kRecordTag = 333;

    Waypoint() = default;
    Waypoint(qint8 type, quint16 offset) : m_type(type), m_offset(offset) {}

    qint8 type() const { return m_type; }
    // Minutes relative to the event of the type.
    quint16 offset() const { return m_offset; }
    void setType(qint8 type) { m_type = type; }
    void setOffset(quint16 offset) { m_offset = offset; }

    // The fields inside the owner's element; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Waypoint &, const Waypoint &) = default;

private:
    qint8 m_type = -1;
    quint16 m_offset = 0;
};

// The time of a waypoint of `type` and `offset` on a day without a location:
// milliseconds after midnight, the event's typical minute plus the offset,
// times 60000 (sunrise 06:00, sunset 18:00, civil dawn 05:36, civil dusk
// 18:24, nautical dawn 05:12, nautical dusk 18:48; type 2 and unknown types
// count from midnight). Not reduced to one day: callers placing a waypoint
// take it modulo 86,400,000. 64-bit, since a large offset passes the int32
// range.
LX_ENGINE_EXPORT qint64 defaultWaypointTime(qint8 type, quint16 offset);
