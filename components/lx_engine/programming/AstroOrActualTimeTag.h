#pragma once

// A tag scheduled at a fixed time of day or at an astronomical event of the
// day (0 Sunrise, 1 Sunset, 2 Fixed time, 3 Civil dawn, 4 Civil dusk, 5
// Nautical dawn, 6 Nautical dusk) with an offset in minutes.
//
// The fixed time (hour, minute) and the offset share the same two bytes:
// the offset is hour | minute << 8 read as a signed 16-bit number, so which
// of the two the tag holds depends on the event alone.
//
// Stored form: the Tag fields; int8 event; for event 2 int8 hour and int8
// minute, for any other event uint16 offset; int32 autoScheduleValue from
// version 363.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AutoScheduledObject.h"
#include "components/lx_engine/programming/Tag.h"

#include <memory>

class LX_ENGINE_EXPORT AstroOrActualTimeTag : public Tag, public AutoScheduledObject
{
public:
    static constexpr int kTypeCode = 459;
    static constexpr quint8 kFixedTime = 2;

    quint8 event() const { return m_event; }
    // Changes the event only: the two shared bytes keep their content.
    void setEvent(quint8 event) { m_event = event; }

    // Hour and minute are used by event 2 (Fixed time).
    quint8 hour() const { return m_bytes[0]; }
    quint8 minute() const { return m_bytes[1]; }
    void setFixedTime(quint8 hour, quint8 minute)
    {
        m_bytes[0] = hour;
        m_bytes[1] = minute;
    }
    // Used by the other events.
    qint16 offsetMinutes() const { return qint16(quint16(m_bytes[0]) | quint16(quint16(m_bytes[1]) << 8)); }
    void setOffsetMinutes(qint16 minutes)
    {
        m_bytes[0] = quint8(quint16(minutes) & 0xFF);
        m_bytes[1] = quint8(quint16(minutes) >> 8);
    }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_event = kFixedTime;
    quint8 m_bytes[2] = {0, 0};
};
