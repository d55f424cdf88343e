#pragma once

// When a DALI test runs: a time of day and a recurrence (0 daily, 1 weekly, 2
// monthly, 3 yearly) with the fields of each recurrence; only those of the
// current recurrence are meaningful. The default is 00:00, monthly, interval
// 1, by week and weekday, week 1, weekday 0.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliTestSchedule
{
public:
    static constexpr int kRecordTag = 188;

    quint8 hour() const { return m_hour; }
    quint8 minute() const { return m_minute; }
    quint8 recurrence() const { return m_recurrence; }
    quint16 interval() const { return m_interval; }
    // Weekly: bits 0-6.
    quint8 weekdayMask() const { return m_weekdayMask; }
    // 0 by week and weekday, 1 by days of the month.
    quint8 monthlyType() const { return m_monthlyType; }
    quint8 week() const { return m_week; }
    quint8 weekday() const { return m_weekday; }
    // Monthly by days: bit d - 1 for day d.
    quint32 dayMask() const { return m_dayMask; }
    // Yearly: bits 0-11.
    quint16 monthMask() const { return m_monthMask; }
    // 0 by date, 1 by week and weekday.
    quint8 yearlyType() const { return m_yearlyType; }
    quint8 monthDay() const { return m_monthDay; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliTestSchedule &, const DaliTestSchedule &) = default;

private:
    quint8 m_hour = 0;
    quint8 m_minute = 0;
    quint8 m_recurrence = 2;
    quint16 m_interval = 1;
    quint8 m_weekdayMask = 0;
    quint8 m_monthlyType = 0;
    quint8 m_week = 1;
    quint8 m_weekday = 0;
    quint32 m_dayMask = 0;
    quint16 m_monthMask = 0;
    quint8 m_yearlyType = 0;
    quint8 m_monthDay = 0;
};
