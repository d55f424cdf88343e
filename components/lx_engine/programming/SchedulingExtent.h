#pragma once

// One occurrence of a scheduling event: its start date, a start given as a
// time of day or as an astronomical time, and an end given by a duration, a
// date and time of day, a date and astronomical time, or nothing.
//
// The start and the end are held side by side rather than in a union; the
// setters reset the fields the new kind does not use to their defaults, so
// two extents that mean the same compare equal. The end date is shared by the
// AtTime and AtAstronomicalTime ends (switching between them keeps it).
//
// Stored forms: the element form (load / save, inside the owner's element
// kRecordTag, streams of version 386 on) and the legacy form of older
// streams, read bare by loadLegacy. An end type byte outside 0-3 is kept as
// read, holds no end payload and is written back unchanged.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingAstronomicalTime.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>

class InStream;
class OutStream;

namespace Scheduling {

// What ends an extent.
enum class EventEndType : quint8 {
    Duration = 0,
    AtTime = 1,
    AtAstronomicalTime = 2,
    None = 3,
};

class LX_ENGINE_EXPORT Extent
{
public:
    static constexpr int kRecordTag = 516;

    const QDate &date() const { return m_date; }
    void setDate(const QDate &date) { m_date = date; }

    bool startIsAstronomical() const { return m_startIsAstronomical; }
    // Invalid while the start is astronomical.
    QTime startTime() const;
    // Event 6 with offset 0 while the start is a time of day.
    AstronomicalTime startAstronomicalTime() const;
    void setStartTime(const QTime &time);
    void setStartAstronomicalTime(const AstronomicalTime &time);

    EventEndType getEndType() const { return m_endType; }
    // Seconds after the start for a Duration end; 0 for any other.
    qint64 duration() const;
    void setDuration(qint64 seconds);
    // AtTime and AtAstronomicalTime: the stored end date; Duration: the date
    // of endDateTime(); otherwise invalid.
    QDate endDate() const;
    // AtTime: the stored end time; Duration: the time of endDateTime();
    // otherwise invalid.
    QTime endTime() const;
    // AtAstronomicalTime: the stored one; otherwise event 6 with offset 0.
    AstronomicalTime endAstronomicalTime() const;
    // Duration ends only (anything else is a fatal programming error): the
    // local date and time of `date` at startTime() (midnight when that is
    // invalid) plus duration() seconds. Invalid when `date` is.
    QDateTime endDateTime() const;
    // An end that is not AtTime or AtAstronomicalTime first becomes AtTime at
    // 00:00:00.000; then the end date is set.
    void setEndDate(const QDate &date);
    // The end becomes AtTime with this time; the end date is kept.
    void setEndTime(const QTime &time);
    // The end becomes AtAstronomicalTime with this time; the end date is kept.
    void setEndAstronomicalTime(const AstronomicalTime &time);

    // Moves the occurrence to start on `date`; an AtTime or
    // AtAstronomicalTime end keeps its distance in days from the start. A
    // Duration end moves with the start by itself.
    void moveTo(const QDate &date);

    // The element form, inside the owner's element kRecordTag. Loading
    // replaces the whole extent.
    void load(InStream &stream);
    void save(OutStream &stream) const;
    // The legacy form of streams older than 386, read bare (no element);
    // its own gates at 300 and 368 follow the stream's version.
    void loadLegacy(InStream &stream);

    friend bool operator==(const Extent &, const Extent &) = default;

private:
    void clearEnd();

    QDate m_date;
    bool m_startIsAstronomical = false;
    QTime m_startTime;
    AstronomicalTime m_startAstronomicalTime;
    EventEndType m_endType = EventEndType::None;
    qint64 m_duration = 0;
    QDate m_endDate;
    QTime m_endTime;
    AstronomicalTime m_endAstronomicalTime;
};

} // namespace Scheduling
