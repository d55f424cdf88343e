#include "zephon_core/util/DateTime.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <cstring>
#include <ctime>
#include <limits>

namespace {

QByteArray bytesOf(const DateTime &value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

DateTime make(int year, int month, int day, int hours, int minutes, int seconds, Weekday weekday)
{
    DateTime value;
    value.seconds = quint8(seconds);
    value.minutes = quint8(minutes);
    value.hours = quint8(hours);
    value.weekday = weekday;
    value.day = quint8(day - 1);
    value.month = quint8(month - 1);
    value.year = quint8(year - 2000);
    return value;
}

DateTime::TimePoint pointAt(std::int64_t ticks)
{
    return DateTime::TimePoint(DateTime::Ticks(ticks));
}

// Switches the process's time zone for one test and restores it.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", m_saved);
        tzset();
    }

private:
    QByteArray m_saved;
};

TEST(DateTime, InvalidRecordBytesAndTexts)
{
    DateTime value;
    EXPECT_EQ(bytesOf(value), QByteArray("\xFF\xFF\xFF\x07\xFF\xFF\xFF", 7));
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(value.dateText(), QString());
    EXPECT_EQ(value.timeText(true), QString());
    EXPECT_EQ(value.timeText(false), QString());
    EXPECT_EQ(value.toTime(), std::time_t(-1));

    value = make(2024, 3, 5, 14, 7, 9, Weekday::Tuesday);
    ASSERT_TRUE(value.isValid());
    value.setInvalid();
    EXPECT_EQ(bytesOf(value), QByteArray("\xFF\xFF\xFF\x07\xFF\xFF\xFF", 7));
}

TEST(DateTime, ValidityLooksAtEveryByte)
{
    const DateTime base = make(2024, 3, 5, 14, 7, 9, Weekday::Tuesday);
    ASSERT_TRUE(base.isValid());
    for (int byte = 0; byte < 7; ++byte) {
        SCOPED_TRACE(byte);
        DateTime value = base;
        // The weekday is invalid at 7 even when every other byte is in range.
        reinterpret_cast<quint8 *>(&value)[byte] = byte == 3 ? 7 : 0xFF;
        EXPECT_FALSE(value.isValid());
    }
}

TEST(DateTime, TextsOfAValidRecord)
{
    const DateTime value = make(2024, 3, 5, 14, 7, 9, Weekday::Tuesday);
    EXPECT_EQ(value.dateText(), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(value.timeText(true), QStringLiteral("14:07:09"));
    EXPECT_EQ(value.timeText(false), QStringLiteral("14:07"));

    // Each text needs only its own bytes.
    DateTime dateOnly = value;
    dateOnly.hours = 0xFF;
    EXPECT_EQ(dateOnly.dateText(), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(dateOnly.timeText(true), QString());
    DateTime timeOnly = value;
    timeOnly.month = 0xFF;
    EXPECT_EQ(timeOnly.dateText(), QString());
    EXPECT_EQ(timeOnly.timeText(false), QStringLiteral("14:07"));

    // A month byte past December (damaged stream data) names no month.
    DateTime badMonth = value;
    badMonth.month = 12;
    EXPECT_EQ(badMonth.dateText(), QString());
}

TEST(DateTime, FromTimeIsLocalTimeAndToTimeRoundTrips)
{
    // Test main pins TZ to Europe/London.
    const struct
    {
        const char *name;
        std::time_t seconds;
        DateTime expected;
    } cases[] = {
        {"winter, GMT", 1709647629, make(2024, 3, 5, 14, 7, 9, Weekday::Tuesday)},
        {"summer, BST", 1719835200, make(2024, 7, 1, 13, 0, 0, Weekday::Monday)},
        {"earliest", 946684800, make(2000, 1, 1, 0, 0, 0, Weekday::Saturday)},
        {"latest", 8962271999, make(2254, 1, 1, 23, 59, 59, Weekday::Sunday)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime value = DateTime::fromTime(c.seconds);
        EXPECT_EQ(bytesOf(value), bytesOf(c.expected));
        EXPECT_EQ(value.toTime(), c.seconds);
    }
}

TEST(DateTime, LocalYearOutsideTheRecordGivesTheInvalidRecord)
{
    // 1970 and 2300 would wrap the year byte into another valid-looking year.
    EXPECT_FALSE(DateTime::fromTime(0).isValid());
    EXPECT_FALSE(DateTime::fromTime(10'413'792'000).isValid());  // 2300-01-01

    std::tm fields{};
    fields.tm_mday = 1;
    fields.tm_year = 99;  // 1999
    EXPECT_FALSE(DateTime::fromTm(fields).isValid());
    fields.tm_year = 355;  // 2255
    EXPECT_FALSE(DateTime::fromTm(fields).isValid());
    fields.tm_year = 354;  // 2254
    EXPECT_TRUE(DateTime::fromTm(fields).isValid());

    // West of Greenwich the earliest instant is still 1999 locally.
    const ScopedTimeZone zone("America/New_York");
    EXPECT_FALSE(DateTime::fromTimePoint(earliestDateTimePoint()).isValid());
    EXPECT_TRUE(DateTime::fromTimePoint(earliestDateTimePoint() + std::chrono::hours(5)).isValid());
}

TEST(DateTime, FromTmCopiesTheCalendarFields)
{
    std::tm fields{};
    fields.tm_sec = 9;
    fields.tm_min = 7;
    fields.tm_hour = 14;
    fields.tm_wday = 2;
    fields.tm_mday = 5;
    fields.tm_mon = 2;
    fields.tm_year = 124;
    EXPECT_EQ(bytesOf(DateTime::fromTm(fields)),
              QByteArray("\x09\x07\x0E\x02\x04\x02\x18", 7));  // s m h wday day-1 month-1 year-2000
}

TEST(DateTime, FromTimePointHonoursTheLimits)
{
    EXPECT_EQ(earliestDateTimeSeconds(), 946684800);
    EXPECT_EQ(latestDateTimeSeconds(), 8962271999);
    EXPECT_EQ(earliestDateTimePoint().time_since_epoch().count(), 9466848000000000);
    EXPECT_EQ(latestDateTimePoint().time_since_epoch().count(), 89622719990000000);

    const struct
    {
        const char *name;
        std::int64_t ticks;
        bool valid;
    } cases[] = {
        {"epoch", 0, false},
        {"before the epoch", -10'000'000, false},
        {"one tick before 2000", 9466848000000000 - 1, false},
        {"earliest", 9466848000000000, true},
        {"latest", 89622719990000000, true},
        {"last tick of the latest second", 89622719999999999, true},
        {"one second after the latest", 89622720000000000, false},
        {"far future", std::numeric_limits<std::int64_t>::max(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime value = DateTime::fromTimePoint(pointAt(c.ticks));
        EXPECT_EQ(value.isValid(), c.valid);
        if (!c.valid) {
            EXPECT_EQ(bytesOf(value), bytesOf(DateTime()));
        }
    }
    EXPECT_EQ(bytesOf(DateTime::fromTimePoint(earliestDateTimePoint())),
              bytesOf(make(2000, 1, 1, 0, 0, 0, Weekday::Saturday)));
}

TEST(DateTime, ComparisonIgnoresTheWeekday)
{
    const DateTime base = make(2024, 3, 5, 14, 7, 9, Weekday::Tuesday);
    DateTime otherWeekday = base;
    otherWeekday.weekday = Weekday::Friday;
    EXPECT_TRUE(base == otherWeekday);
    EXPECT_FALSE(base < otherWeekday);
    EXPECT_FALSE(base > otherWeekday);

    const struct
    {
        const char *name;
        DateTime later;
    } cases[] = {
        {"second", make(2024, 3, 5, 14, 7, 10, Weekday::Sunday)},
        {"minute beats second", make(2024, 3, 5, 14, 8, 0, Weekday::Sunday)},
        {"hour beats minute", make(2024, 3, 5, 15, 0, 0, Weekday::Sunday)},
        {"day beats hour", make(2024, 3, 6, 0, 0, 0, Weekday::Sunday)},
        {"month beats day", make(2024, 4, 1, 0, 0, 0, Weekday::Sunday)},
        {"year beats month", make(2025, 1, 1, 0, 0, 0, Weekday::Sunday)},
        {"year byte unsigned", make(2200, 1, 1, 0, 0, 0, Weekday::Sunday)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(base < c.later);
        EXPECT_TRUE(c.later > base);
        EXPECT_FALSE(c.later < base);
        EXPECT_FALSE(base == c.later);
    }
}

TEST(DateTime, WeekdayNames)
{
    const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(weekdayName(day), QString::fromUtf8(names[day])) << day;
    EXPECT_EQ(weekdayName(7), QString());
    EXPECT_EQ(weekdayName(-1), QString());
}

} // namespace
