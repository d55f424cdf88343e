#include "components/lx_engine/programming/SchedulingExtent.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Scheduling::Extent::kRecordTag, "Scheduling"};

// Offsets and durations in 64-bit seconds (older: 32-bit minutes and seconds).
constexpr quint16 kSecondsVersion = 300;
// Ends with their own date (older: one date-time, and no date for an
// astronomical end).
constexpr quint16 kEndDateVersion = 368;

qint8 readInt8(InStream &stream)
{
    qint8 value = 0;
    stream >> value;
    return value;
}

// A count of seconds: stored through the stream's unsigned 64-bit form.
qint64 readSeconds(InStream &stream)
{
    quint64 value = 0;
    stream >> value;
    return qint64(value);
}

void writeSeconds(OutStream &stream, qint64 seconds)
{
    stream << quint64(seconds);
}

// The event and its offset; streams older than 300 keep the offset as signed
// 32-bit minutes.
Scheduling::AstronomicalTime readAstronomicalTime(InStream &stream)
{
    Scheduling::AstronomicalTime time;
    time.event = quint8(readInt8(stream));
    if (stream.version() >= kSecondsVersion) {
        time.offsetSeconds = readSeconds(stream);
    } else {
        qint32 minutes = 0;
        stream >> minutes;
        time.offsetSeconds = qint64(minutes) * 60;
    }
    return time;
}

void writeAstronomicalTime(OutStream &stream, const Scheduling::AstronomicalTime &time)
{
    stream << qint8(time.event);
    writeSeconds(stream, time.offsetSeconds);
}

} // namespace

namespace Scheduling {

QTime Extent::startTime() const
{
    return m_startIsAstronomical ? QTime() : m_startTime;
}

AstronomicalTime Extent::startAstronomicalTime() const
{
    return m_startIsAstronomical ? m_startAstronomicalTime : AstronomicalTime();
}

void Extent::setStartTime(const QTime &time)
{
    m_startIsAstronomical = false;
    m_startTime = time;
    m_startAstronomicalTime = AstronomicalTime();
}

void Extent::setStartAstronomicalTime(const AstronomicalTime &time)
{
    m_startIsAstronomical = true;
    m_startAstronomicalTime = time;
    m_startTime = QTime();
}

void Extent::clearEnd()
{
    m_duration = 0;
    m_endDate = QDate();
    m_endTime = QTime();
    m_endAstronomicalTime = AstronomicalTime();
}

qint64 Extent::duration() const
{
    return m_endType == EventEndType::Duration ? m_duration : 0;
}

void Extent::setDuration(qint64 seconds)
{
    clearEnd();
    m_endType = EventEndType::Duration;
    m_duration = seconds;
}

QDate Extent::endDate() const
{
    switch (m_endType) {
    case EventEndType::AtTime:
    case EventEndType::AtAstronomicalTime:
        return m_endDate;
    case EventEndType::Duration:
        return endDateTime().date();
    default:
        return {};
    }
}

QTime Extent::endTime() const
{
    switch (m_endType) {
    case EventEndType::AtTime:
        return m_endTime;
    case EventEndType::Duration:
        return endDateTime().time();
    default:
        return {};
    }
}

AstronomicalTime Extent::endAstronomicalTime() const
{
    return m_endType == EventEndType::AtAstronomicalTime ? m_endAstronomicalTime : AstronomicalTime();
}

QDateTime Extent::endDateTime() const
{
    if (m_endType != EventEndType::Duration)
        fatalError("Assert: 'getEndType() == EventEndType::Duration' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
    const QTime start = startTime().isValid() ? startTime() : QTime(0, 0);
    const QDateTime begin(m_date, start);
    if (!begin.isValid())
        return {};
    return begin.addSecs(m_duration);
}

void Extent::setEndDate(const QDate &date)
{
    if (m_endType != EventEndType::AtTime && m_endType != EventEndType::AtAstronomicalTime) {
        clearEnd();
        m_endType = EventEndType::AtTime;
        m_endTime = QTime(0, 0);
    }
    m_endDate = date;
}

void Extent::setEndTime(const QTime &time)
{
    const QDate endDate = m_endDate;
    clearEnd();
    m_endType = EventEndType::AtTime;
    m_endDate = endDate;
    m_endTime = time;
}

void Extent::setEndAstronomicalTime(const AstronomicalTime &time)
{
    const QDate endDate = m_endDate;
    clearEnd();
    m_endType = EventEndType::AtAstronomicalTime;
    m_endDate = endDate;
    m_endAstronomicalTime = time;
}

void Extent::moveTo(const QDate &date)
{
    if (m_endType == EventEndType::AtTime || m_endType == EventEndType::AtAstronomicalTime) {
        // Both dates must be valid for a distance; otherwise the end date
        // stays as it is.
        if (m_date.isValid() && m_endDate.isValid() && date.isValid())
            m_endDate = date.addDays(m_date.daysTo(m_endDate));
    }
    m_date = date;
}

void Extent::load(InStream &stream)
{
    *this = Extent();
    stream >> m_date >> m_startIsAstronomical;
    if (m_startIsAstronomical)
        m_startAstronomicalTime = readAstronomicalTime(stream);
    else
        stream >> m_startTime;

    m_endType = EventEndType(quint8(readInt8(stream)));
    switch (m_endType) {
    case EventEndType::Duration:
        m_duration = readSeconds(stream);
        break;
    case EventEndType::AtTime:
        stream >> m_endDate >> m_endTime;
        break;
    case EventEndType::AtAstronomicalTime:
        stream >> m_endDate;
        m_endAstronomicalTime = readAstronomicalTime(stream);
        break;
    case EventEndType::None:
    default:
        break;
    }
}

void Extent::save(OutStream &stream) const
{
    stream << m_date << m_startIsAstronomical;
    if (m_startIsAstronomical)
        writeAstronomicalTime(stream, m_startAstronomicalTime);
    else
        stream << m_startTime;

    stream << qint8(m_endType);
    switch (m_endType) {
    case EventEndType::Duration:
        writeSeconds(stream, m_duration);
        break;
    case EventEndType::AtTime:
        stream << m_endDate << m_endTime;
        break;
    case EventEndType::AtAstronomicalTime:
        stream << m_endDate;
        writeAstronomicalTime(stream, m_endAstronomicalTime);
        break;
    case EventEndType::None:
    default:
        break;
    }
}

void Extent::loadLegacy(InStream &stream)
{
    *this = Extent();
    stream >> m_date >> m_startIsAstronomical;
    if (m_startIsAstronomical)
        m_startAstronomicalTime = readAstronomicalTime(stream);
    else
        stream >> m_startTime;

    const bool endHasDate = stream.version() >= kEndDateVersion;
    switch (readInt8(stream)) {
    case 0:
        m_endType = EventEndType::Duration;
        if (stream.version() >= kSecondsVersion) {
            m_duration = readSeconds(stream);
        } else {
            quint32 seconds = 0;
            stream >> seconds;
            m_duration = qint64(seconds);
        }
        break;
    case 1:
        m_endType = EventEndType::AtTime;
        if (endHasDate) {
            stream >> m_endDate >> m_endTime;
        } else {
            QDateTime end;
            stream >> end;
            m_endDate = end.date();
            m_endTime = end.time();
        }
        break;
    case 2:
        if (endHasDate) {
            m_endType = EventEndType::AtAstronomicalTime;
            stream >> m_endDate;
            m_endAstronomicalTime = readAstronomicalTime(stream);
        } else {
            // These streams kept no date for an astronomical end: without
            // one the end cannot be placed, so it is dropped.
            (void)readAstronomicalTime(stream);
        }
        break;
    default:
        break;
    }
}

} // namespace Scheduling
