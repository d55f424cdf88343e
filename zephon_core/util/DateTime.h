#pragma once

// The packed seven-byte local date and time used by schedules, triggers,
// astronomical times and the script APIs. A plain value; any thread.
//
// Byte layout, in order (local time):
//   0 seconds 0-59 | 1 minutes 0-59 | 2 hours 0-23 | 3 weekday 0 Sunday..6 Saturday
//   4 day of the month - 1 (0-30) | 5 month - 1 (0-11) | 6 year - 2000 (0-254)
// The invalid record is FF FF FF 07 FF FF FF.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <chrono>
#include <cstdint>
#include <ctime>

enum class Weekday : quint8 {
    Sunday = 0,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
    Invalid = 7,
};

class ZEPHON_CORE_EXPORT DateTime
{
public:
    // 100-nanosecond ticks since the epoch, as the system clock points of the
    // limits below are given.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

    quint8 seconds = 0xFF;
    quint8 minutes = 0xFF;
    quint8 hours = 0xFF;
    Weekday weekday = Weekday::Invalid;
    quint8 day = 0xFF;    // day of the month - 1
    quint8 month = 0xFF;  // month - 1
    quint8 year = 0xFF;   // year - 2000

    // A new record is the invalid record.
    DateTime() = default;

    // Copies the calendar fields (year counted from 1900, month 0-11). A field
    // outside the record's range (a year before 2000 or after 2254 among them)
    // gives the invalid record rather than a wrapped byte; a leap second 60
    // is kept as 59.
    static DateTime fromTm(const std::tm &fields);
    // Local time of `secondsSinceEpoch`; the invalid record when the conversion
    // fails or the local year lies outside 2000-2254.
    static DateTime fromTime(std::time_t secondsSinceEpoch);
    // Local time of `point`; the invalid record outside earliest..latest.
    static DateTime fromTimePoint(TimePoint point);

    // Seconds since the epoch of the record read as local time; the platform's
    // rules decide the daylight-saving state. -1 for a record that is not valid.
    std::time_t toTime() const;

    void setInvalid();
    bool isValid() const;

    // "%d %b %Y" through the C library (05 Mar 2024); empty when the day, month
    // or year byte is 255, or the month byte names no month.
    QString dateText() const;
    // "hh:mm:ss" or "hh:mm"; empty when the seconds, minutes or hours byte is 255.
    QString timeText(bool withSeconds) const;

    // Equality ignores the weekday; order compares year, month, day, hours,
    // minutes, seconds as unsigned bytes.
    friend bool operator==(const DateTime &a, const DateTime &b)
    {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hours == b.hours
            && a.minutes == b.minutes && a.seconds == b.seconds;
    }
    friend bool operator<(const DateTime &a, const DateTime &b)
    {
        if (a.year != b.year)
            return a.year < b.year;
        if (a.month != b.month)
            return a.month < b.month;
        if (a.day != b.day)
            return a.day < b.day;
        if (a.hours != b.hours)
            return a.hours < b.hours;
        if (a.minutes != b.minutes)
            return a.minutes < b.minutes;
        return a.seconds < b.seconds;
    }
    friend bool operator>(const DateTime &a, const DateTime &b) { return b < a; }
};

// The translated weekday name of `day` (0 Sunday .. 6 Saturday); empty above 6.
ZEPHON_CORE_EXPORT QString weekdayName(int day);

// The representable limits: 2000-01-01 00:00:00 UTC and 2254-01-01 23:59:59 UTC.
ZEPHON_CORE_EXPORT std::int64_t earliestDateTimeSeconds();
ZEPHON_CORE_EXPORT std::int64_t latestDateTimeSeconds();
ZEPHON_CORE_EXPORT DateTime::TimePoint earliestDateTimePoint();
ZEPHON_CORE_EXPORT DateTime::TimePoint latestDateTimePoint();
