#pragma once

// A set of moments given as one bit set per calendar field: which seconds,
// minutes, hours, weekdays, days of the month, months and years match. Held by
// real-time triggers and trigger conditions (which decide when a moment
// matches), edited by the date-and-time-mask dialog, shown in trigger
// descriptions through describe(). A plain value; the thread of its owner.
//
// Bit i of a field stands for:
//   seconds, minutes (60)   second / minute i (0-59)
//   hours (24)              hour i (0-23)
//   weekdays (7)            weekday i, 0 Sunday ... 6 Saturday
//   daysOfMonth (31)        day i + 1 (1-31)
//   months (12)             month i + 1 (1-12)
//   years (100)             year 2000 + i (2000-2099)
// A new mask has no bit set (it matches nothing).
//
// Range errors: a value outside a field's range raises std::out_of_range, the
// error of std::bitset. Every operation checks all its values before it
// changes anything, so a rejected call leaves the mask as it was.
//
// Stored form (registered value code 161 "DateTimeMask"; the owner frames it
// with that element): 39 raw bytes, seconds (8), minutes (8), hours (3),
// weekdays (1), daysOfMonth (4), months (2), years (13). Bit i of a field is
// bit (i mod 8), least significant first, of byte (i div 8) of the field's
// bytes. Bits beyond a field's size are written as 0 and ignored on reading.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <bitset>

class InStream;
class OutStream;

class ZEPHON_CORE_EXPORT DateTimeMask
{
public:
    static constexpr int kRecordTag = 161;
    static constexpr quint32 kStoredBytes = 39;
    static constexpr int kFirstYear = 2000;
    // The weekday number of setDayOfWeek that stands for the whole week.
    static constexpr int kAllWeekdays = 7;

    using Seconds = std::bitset<60>;
    using Minutes = std::bitset<60>;
    using Hours = std::bitset<24>;
    using Weekdays = std::bitset<7>;
    using DaysOfMonth = std::bitset<31>;
    using Months = std::bitset<12>;
    using Years = std::bitset<100>;

    const Seconds &seconds() const { return m_seconds; }
    const Minutes &minutes() const { return m_minutes; }
    const Hours &hours() const { return m_hours; }
    const Weekdays &weekdays() const { return m_weekdays; }
    const DaysOfMonth &daysOfMonth() const { return m_daysOfMonth; }
    const Months &months() const { return m_months; }
    const Years &years() const { return m_years; }

    // Year -1 or 1999: every year, else only that year (2000-2099). Month 0
    // or -1: every month, else only that month (1-12). Day 0 or -1: every
    // day, else only that day (1-31). The three fields are replaced.
    void setDate(int year, int month, int day);
    // -1: every value of that field, else only that value (hours 0-23,
    // minutes and seconds 0-59). The three fields are replaced.
    void setTime(int hour, int minute, int second);
    // Day 7: all seven weekdays set when `on`, all cleared otherwise. Day 0-6:
    // the field is cleared first when `exclusive`, then the day's bit is set
    // (`on`) or cleared.
    void setDayOfWeek(int day, bool on, bool exclusive);

    // The dialog's list selections, one per field: (value, on, exclusive).
    // The whole-field value (-1; also 0 for days and months, 1999 for years)
    // sets every bit when `on` and clears the field otherwise. Any other
    // value sets or clears its one bit, after clearing the field first when
    // `exclusive`. Values: seconds and minutes 0-59, hours 0-23, days 1-31,
    // months 1-12, years 2000-2099.
    void selectSecond(int second, bool on, bool exclusive);
    void selectMinute(int minute, bool on, bool exclusive);
    void selectHour(int hour, bool on, bool exclusive);
    void selectDay(int day, bool on, bool exclusive);
    void selectMonth(int month, bool on, bool exclusive);
    void selectYear(int year, bool on, bool exclusive);

    // Monday to Friday only (weekday bits 1-5).
    void setWeekdaysOnly();
    // True exactly when bits 1-5 are set and Sunday and Saturday are clear.
    bool isWeekdaysOnly() const;
    // True when every field has at least one bit set: a mask with an empty
    // field can match no moment.
    bool canMatch() const;
    // True when any field differs from `other`.
    bool differs(const DateTimeMask &other) const { return !(*this == other); }

    // "(" years " - " months " - " days " - " weekdays " - " hours " - "
    // minutes " - " seconds ")"; each field "?" when empty, "*" when full,
    // else its values ascending, comma-separated, runs of two or more as
    // "first-last". Example: (* - * - * - 1-5 - 10 - 30 - 0).
    QString describe() const;

    // The 39 stored bytes, without the element around them.
    void save(OutStream &stream) const;
    // Reads the 39 bytes; throws std::runtime_error when the stream ends
    // before them (the mask is then left unchanged).
    void load(InStream &stream);

    friend bool operator==(const DateTimeMask &, const DateTimeMask &) = default;

private:
    Seconds m_seconds;
    Minutes m_minutes;
    Hours m_hours;
    Weekdays m_weekdays;
    DaysOfMonth m_daysOfMonth;
    Months m_months;
    Years m_years;
};
