#pragma once

// When a DALI emergency test runs (value code 188): a time of day and a
// recurrence (0 daily, 1 weekly, 2 monthly, 3 yearly) with the fields of that
// recurrence. Only the fields of the current recurrence are meaningful, and
// only they are stored; the others hold their constructor values (every
// setter and every load puts them back), so two schedules compare equal when
// they store the same thing.
//
// The default is 00:00, monthly, interval 1, by week and weekday, week 1,
// weekday 0.
//
// Stored form, inside element 188: quint8 hour, quint8 minute, quint8
// recurrence, then by recurrence:
//   0 daily    quint16 interval
//   1 weekly   quint8 interval, quint8 weekday mask
//   2 monthly  quint8 interval, quint8 type; type 0: quint8 week, quint8
//              weekday; type 1: quint32 day mask; other types: nothing more
//   3 yearly   quint8 interval, quint16 month mask, quint8 type; type 0:
//              quint8 day of the month; type 1: quint8 week, quint8 weekday;
//              other types: nothing more
//   other      nothing more
// Unknown recurrences and types are kept as stored and written back the same
// way. Values are stored as given: what a weekday or week number stands for
// is left to the schedule editor and the controllers running the tests.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliTestSchedule
{
public:
    static constexpr int kRecordTag = 188;

    enum Recurrence : quint8 { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };
    // Monthly: 0 by week and weekday, 1 by days of the month.
    enum MonthlyType : quint8 { MonthlyByWeek = 0, MonthlyByDays = 1 };
    // Yearly: 0 by date, 1 by week and weekday.
    enum YearlyType : quint8 { YearlyByDate = 0, YearlyByWeek = 1 };

    // The fields of each recurrence besides the daily one (an interval only).
    struct WeeklyFields
    {
        quint8 interval = 1;
        // Bits 0 to 6, one per weekday.
        quint8 weekdayMask = 0;
    };
    struct MonthlyFields
    {
        quint8 interval = 1;
        quint8 type = MonthlyByWeek;
        quint8 week = 1;    // type 0
        quint8 weekday = 0; // type 0
        // Type 1: bit d - 1 for day d of the month, days 1 to 31.
        quint32 dayMask = 0;
    };
    struct YearlyFields
    {
        quint8 interval = 1;
        // Bits 0 to 11, January to December.
        quint16 monthMask = 0;
        quint8 type = YearlyByDate;
        quint8 monthDay = 0; // type 0
        quint8 week = 1;     // type 1
        quint8 weekday = 0;  // type 1
    };

    // The fields of one kind of recurrence, interval 1. Only the bits named
    // are taken from the flag words.
    static WeeklyFields weekly(quint8 weekdays);
    static MonthlyFields monthlyByWeek(quint8 week, quint8 weekday);
    static MonthlyFields monthlyByDays(quint32 days);
    static YearlyFields yearlyByDate(quint16 months, quint8 monthDay);
    static YearlyFields yearlyByWeek(quint16 months, quint8 week, quint8 weekday);

    quint8 hour() const { return m_hour; }
    quint8 minute() const { return m_minute; }
    quint8 recurrence() const { return m_recurrence; }
    // The interval of the current recurrence (every n days, weeks, months or
    // years).
    quint16 interval() const { return m_interval; }
    quint8 weekdayMask() const { return m_weekdayMask; }
    quint8 monthlyType() const { return m_monthlyType; }
    // Monthly type 0 and yearly type 1.
    quint8 week() const { return m_week; }
    quint8 weekday() const { return m_weekday; }
    quint32 dayMask() const { return m_dayMask; }
    quint16 monthMask() const { return m_monthMask; }
    quint8 yearlyType() const { return m_yearlyType; }
    quint8 monthDay() const { return m_monthDay; }

    WeeklyFields weeklyFields() const;
    MonthlyFields monthlyFields() const;
    YearlyFields yearlyFields() const;

    void setTime(quint8 hour, quint8 minute);
    // Each stores its recurrence number together with its fields.
    void setDaily(quint16 interval);
    void setWeekly(const WeeklyFields &fields);
    void setMonthly(const MonthlyFields &fields);
    void setYearly(const YearlyFields &fields);

    // The edits of the schedule editor's commands; each returns false and
    // changes nothing when the value asked for is the one already stored.
    // A new recurrence starts from fresh fields: daily interval 1; weekly
    // interval 1 with weekday bit 0 only; monthly interval 1 by week 1,
    // weekday 0; yearly interval 1, no months, by date, day 1. Any other
    // recurrence number is stored with no fields.
    bool changeRecurrence(quint8 recurrence);
    // Monthly schedules only (false otherwise): interval 1 and either week 1,
    // weekday 0 (type 0) or day 1 only (type 1).
    bool changeMonthlyType(quint8 type);
    // Yearly schedules only (false otherwise): keeps the month mask, interval
    // 1 and either day 1 (type 0) or week 1, weekday 0 (type 1).
    bool changeYearlyType(quint8 type);

    // The fields inside element 188; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const DaliTestSchedule &, const DaliTestSchedule &) = default;

private:
    // Puts every recurrence field back to its constructor value.
    void clearFields();

    quint8 m_hour = 0;
    quint8 m_minute = 0;
    quint8 m_recurrence = Monthly;
    quint16 m_interval = 1;
    quint8 m_weekdayMask = 0;
    quint8 m_monthlyType = MonthlyByWeek;
    quint8 m_week = 1;
    quint8 m_weekday = 0;
    quint32 m_dayMask = 0;
    quint16 m_monthMask = 0;
    quint8 m_yearlyType = YearlyByDate;
    quint8 m_monthDay = 0;
};
