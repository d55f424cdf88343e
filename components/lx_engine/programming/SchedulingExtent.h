#pragma once

// One occurrence of a scheduling event: its start date, a start given as a
// time of day or as an astronomical time, and an end given by a duration, a
// date and time, a date and astronomical time, or nothing.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). The start and the end, which the completed
// record keeps as unions, are held here side by side.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingAstronomicalTime.h"

#include <QtCore/QDate>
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
    bool startIsAstronomical() const { return m_startIsAstronomical; }
    // Used while the start is not astronomical.
    const QTime &startTime() const { return m_startTime; }
    // Used while the start is astronomical.
    const AstronomicalTime &startAstronomicalTime() const { return m_startAstronomicalTime; }
    EventEndType getEndType() const { return m_endType; }
    // Seconds after the start; used by a Duration end.
    qint64 duration() const { return m_duration; }
    // Used by AtTime and AtAstronomicalTime ends.
    const QDate &endDate() const { return m_endDate; }
    // Used by an AtTime end.
    const QTime &endTime() const { return m_endTime; }
    // Used by an AtAstronomicalTime end.
    const AstronomicalTime &endAstronomicalTime() const { return m_endAstronomicalTime; }

    // The fields inside the element; both refuse until the stored form is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Extent &, const Extent &) = default;

private:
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
