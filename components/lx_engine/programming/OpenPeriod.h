#pragma once

// One open period of an opening-times tag set: from a day and time to a day
// and time, with a value. The system only keeps it.
//
// Stored form: element "OpenPeriod" (513) around {int8 startDay, QTime
// startTime, int8 endDay, QTime endTime, int32 value}; the days are held
// unsigned.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QTime>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT OpenPeriod
{
public:
    static constexpr int kRecordTag = 513;

    OpenPeriod() = default;
    OpenPeriod(quint8 startDay, const QTime &startTime, quint8 endDay, const QTime &endTime, qint32 value)
        : m_startDay(startDay), m_startTime(startTime), m_endDay(endDay), m_endTime(endTime), m_value(value)
    {
    }

    quint8 startDay() const { return m_startDay; }
    void setStartDay(quint8 day) { m_startDay = day; }
    const QTime &startTime() const { return m_startTime; }
    void setStartTime(const QTime &time) { m_startTime = time; }
    quint8 endDay() const { return m_endDay; }
    void setEndDay(quint8 day) { m_endDay = day; }
    const QTime &endTime() const { return m_endTime; }
    void setEndTime(const QTime &time) { m_endTime = time; }
    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }

    // The fields inside the element; the owner (or Archive::writeValue)
    // brackets them with element 513.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const OpenPeriod &, const OpenPeriod &) = default;

private:
    quint8 m_startDay = 0;
    QTime m_startTime;
    quint8 m_endDay = 0;
    QTime m_endTime;
    qint32 m_value = -1;
};
