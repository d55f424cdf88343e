#include "zephon_core/util/AstronomicalTimes.h"
#include "zephon_core/tests/util/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace {

constexpr double kNever = -1e9;

// The local record of y-m-d h:mi in the process's time zone.
DateTime localDateTime(int year, int month, int day, int hours = 12, int minutes = 0)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hours;
    fields.tm_min = minutes;
    fields.tm_isdst = -1;
    return DateTime::fromTime(std::mktime(&fields));
}

std::int64_t utcMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

using Getter = DateTime (AstronomicalTimes::*)(const DateTime &);
constexpr Getter kEvents[6] = {&AstronomicalTimes::sunrise,      &AstronomicalTimes::sunset,
                               &AstronomicalTimes::civilDawn,    &AstronomicalTimes::civilDusk,
                               &AstronomicalTimes::nauticalDawn, &AstronomicalTimes::nauticalDusk};
const char *const kEventNames[6] = {"sunrise",     "sunset",        "civil dawn",
                                    "civil dusk",  "nautical dawn", "nautical dusk"};

const SiteCoordinate kLondonLatitude{0, 51, 30, 26};
const SiteCoordinate kLondonLongitude{1, 0, 7, 39};

struct ReferenceDay
{
    const char *name;
    SiteCoordinate latitude;
    SiteCoordinate longitude;
    const char *timeZone;
    int year;
    int month;
    int day;
    // Minutes after 0 h UTC of the date: sunrise, sunset, civil dawn, civil
    // dusk, nautical dawn, nautical dusk; kNever where the sun does not reach
    // that altitude that day.
    double minutes[6];
};

// NOAA solar-position reference, generated once by the script below (python3).
// Rows stay where the model's one solar position per day holds two minutes:
// any date near the equator, solstices further out. Each site runs in its
// own time zone, as a controller on site does.
//
// import math, datetime
// R = math.radians
// def sun(jd):  # NOAA: equation of time (minutes), declination (degrees)
//     t = (jd - 2451545) / 36525
//     l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360
//     m = 357.52911 + t * (35999.05029 - 0.0001537 * t)
//     e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t)
//     c = (math.sin(R(m)) * (1.914602 - t * (0.004817 + 0.000014 * t))
//          + math.sin(R(2 * m)) * (0.019993 - 0.000101 * t) + math.sin(R(3 * m)) * 0.000289)
//     om = 125.04 - 1934.136 * t
//     lam = l0 + c - 0.00569 - 0.00478 * math.sin(R(om))
//     eps = 23 + (26 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60) / 60
//     eps += 0.00256 * math.cos(R(om))
//     dec = math.degrees(math.asin(math.sin(R(eps)) * math.sin(R(lam))))
//     y = math.tan(R(eps / 2)) ** 2
//     eot = 4 * math.degrees(y * math.sin(2 * R(l0)) - 2 * e * math.sin(R(m))
//                            + 4 * e * y * math.sin(R(m)) * math.cos(2 * R(l0))
//                            - 0.5 * y * y * math.sin(4 * R(l0)) - 1.25 * e * e * math.sin(2 * R(m)))
//     return eot, dec
// def event(lat, lon, date, zenith, rising):  # minutes after 0 h UTC, or None
//     jd0 = date.toordinal() + 1721424.5
//     def at(jd):
//         eot, dec = sun(jd)
//         c = (math.cos(R(zenith)) / (math.cos(R(lat)) * math.cos(R(dec)))
//              - math.tan(R(lat)) * math.tan(R(dec)))
//         if abs(c) > 1:
//             return None
//         ha = math.degrees(math.acos(c)) * (1 if rising else -1)
//         return 720 - 4 * (lon + ha) - eot
//     first = at(jd0)
//     return None if first is None else at(jd0 + first / 1440)  # NOAA's second pass
// def deg(c):
//     v = c[1] + c[2] / 60 + c[3] / 3600
//     return -v if c[0] else v
// rows = [  # name, latitude, longitude (hemisphere, d, m, s), zone, dates
//     ("London", (0, 51, 30, 26), (1, 0, 7, 39), "Europe/London", [(2024, 6, 21), (2025, 12, 21)]),
//     ("Edinburgh", (0, 55, 57, 0), (1, 3, 11, 0), "Europe/London", [(2025, 6, 21)]),
//     ("Quito", (1, 0, 13, 0), (1, 78, 31, 0), "America/Guayaquil",
//      [(2024, 2, 29), (2024, 3, 20), (2025, 9, 23), (2026, 6, 21)]),
//     ("Singapore", (0, 1, 17, 0), (0, 103, 51, 0), "Asia/Singapore", [(2024, 12, 21)]),
//     ("Sydney", (1, 33, 52, 0), (0, 151, 12, 0), "Australia/Sydney", [(2024, 12, 21), (2025, 6, 21)]),
//     ("Auckland", (1, 36, 51, 0), (0, 174, 46, 0), "Pacific/Auckland", [(2026, 1, 1)]),
//     ("Reykjavik", (0, 64, 8, 0), (1, 21, 56, 0), "Atlantic/Reykjavik", [(2024, 6, 21), (2025, 12, 21)]),
//     ("Tromso", (0, 69, 39, 0), (0, 18, 57, 0), "Europe/Oslo", [(2024, 6, 21), (2025, 12, 21)]),
//     ("Alert", (0, 82, 30, 0), (1, 62, 20, 0), "America/Toronto", [(2024, 6, 21), (2025, 12, 21)]),
//     ("McMurdo", (1, 77, 51, 0), (0, 166, 40, 0), "Antarctica/McMurdo", [(2024, 12, 21)]),
// ]
// for name, la, lo, zone, dates in rows:
//     for y, m, d in dates:
//         times = [event(deg(la), deg(lo), datetime.date(y, m, d), z, r)
//                  for z in (90.833, 96, 102) for r in (True, False)]
//         text = ", ".join("kNever" if t is None else "%.1f" % t for t in times)
//         print('    {"%s %04d-%02d-%02d", {%d, %d, %d, %d}, {%d, %d, %d, %d}, "%s", %d, %d, %d, {%s}},'
//               % ((name, y, m, d) + la + lo + (zone, y, m, d, text)))
const ReferenceDay kReferenceDays[] = {
    {"London 2024-06-21", {0, 51, 30, 26}, {1, 0, 7, 39}, "Europe/London", 2024, 6, 21, {223.2, 1221.7, 175.4, 1269.4, 100.7, 1344.1}},
    {"London 2025-12-21", {0, 51, 30, 26}, {1, 0, 7, 39}, "Europe/London", 2025, 12, 21, {483.9, 953.5, 443.5, 993.9, 400.3, 1037.1}},
    {"Edinburgh 2025-06-21", {0, 55, 57, 0}, {1, 3, 11, 0}, "Europe/London", 2025, 6, 21, {206.3, 1262.9, 143.8, 1325.4, kNever, kNever}},
    {"Quito 2024-02-29", {1, 0, 13, 0}, {1, 78, 31, 0}, "America/Guayaquil", 2024, 2, 29, {683.0, 1409.9, 662.2, 1430.7, 637.9, 1454.9}},
    {"Quito 2024-03-20", {1, 0, 13, 0}, {1, 78, 31, 0}, "America/Guayaquil", 2024, 3, 20, {678.0, 1404.5, 657.4, 1425.2, 633.4, 1449.2}},
    {"Quito 2025-09-23", {1, 0, 13, 0}, {1, 78, 31, 0}, "America/Guayaquil", 2025, 9, 23, {663.0, 1389.5, 642.4, 1410.2, 618.4, 1434.2}},
    {"Quito 2026-06-21", {1, 0, 13, 0}, {1, 78, 31, 0}, "America/Guayaquil", 2026, 6, 21, {672.6, 1399.2, 650.1, 1421.8, 623.9, 1448.0}},
    {"Singapore 2024-12-21", {0, 1, 17, 0}, {0, 103, 51, 0}, "Asia/Singapore", 2024, 12, 21, {-58.8, 664.3, -81.3, 686.8, -107.5, 713.0}},
    {"Sydney 2024-12-21", {1, 33, 52, 0}, {0, 151, 12, 0}, "Australia/Sydney", 2024, 12, 21, {-319.1, 545.7, -348.2, 574.9, -384.1, 610.8}},
    {"Sydney 2025-06-21", {1, 33, 52, 0}, {0, 151, 12, 0}, "Australia/Sydney", 2025, 6, 21, {-180.0, 413.9, -207.7, 441.7, -238.9, 472.9}},
    {"Auckland 2026-01-01", {1, 36, 51, 0}, {0, 174, 46, 0}, "Pacific/Auckland", 2026, 1, 1, {-415.0, 463.4, -445.6, 493.9, -483.7, 532.0}},
    {"Reykjavik 2024-06-21", {0, 64, 8, 0}, {1, 21, 56, 0}, "Atlantic/Reykjavik", 2024, 6, 21, {175.5, 1443.7, kNever, kNever, kNever, kNever}},
    {"Reykjavik 2025-12-21", {0, 64, 8, 0}, {1, 21, 56, 0}, "Atlantic/Reykjavik", 2025, 12, 21, {682.2, 929.7, 603.0, 1008.9, 533.9, 1078.0}},
    {"Tromso 2024-06-21", {0, 69, 39, 0}, {0, 18, 57, 0}, "Europe/Oslo", 2024, 6, 21, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"Tromso 2025-12-21", {0, 69, 39, 0}, {0, 18, 57, 0}, "Europe/Oslo", 2025, 12, 21, {kNever, kNever, 511.4, 773.3, 406.9, 877.9}},
    {"Alert 2024-06-21", {0, 82, 30, 0}, {1, 62, 20, 0}, "America/Toronto", 2024, 6, 21, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"Alert 2025-12-21", {0, 82, 30, 0}, {1, 62, 20, 0}, "America/Toronto", 2025, 12, 21, {kNever, kNever, kNever, kNever, kNever, kNever}},
    {"McMurdo 2024-12-21", {1, 77, 51, 0}, {0, 166, 40, 0}, "Antarctica/McMurdo", 2024, 12, 21, {kNever, kNever, kNever, kNever, kNever, kNever}},
};

TEST(AstronomicalTimes, MatchesTheNoaaFormulaWithinTwoMinutes)
{
    for (const ReferenceDay &row : kReferenceDays) {
        SCOPED_TRACE(row.name);
        const ScopedTimeZone zone(row.timeZone);
        const DateTime date = localDateTime(row.year, row.month, row.day);
        AstronomicalTimes times;
        ASSERT_TRUE(times.setLocation(row.latitude, row.longitude, date));
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(kEventNames[i]);
            const DateTime result = (times.*kEvents[i])(date);
            if (row.minutes[i] == kNever) {
                EXPECT_FALSE(result.isValid());
                continue;
            }
            ASSERT_TRUE(result.isValid());
            EXPECT_EQ(result.seconds, 0);
            const double expected =
                double(utcMidnight(row.year, row.month, row.day)) + row.minutes[i] * 60.0;
            EXPECT_NEAR(double(result.toTime()), expected, 120.0);
        }
    }
}

TEST(AstronomicalTimes, EveryEventIsInvalidWithoutASite)
{
    AstronomicalTimes times;
    const DateTime date = localDateTime(2024, 6, 21);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kEventNames[i]);
        EXPECT_FALSE((times.*kEvents[i])(date).isValid());
    }
    EXPECT_EQ(times.dayComputations(), 0u);
}

TEST(AstronomicalTimes, AnOutOfRangeSiteIsRefusedAndClearsTheOldOne)
{
    AstronomicalTimes times;
    const DateTime date = localDateTime(2024, 6, 21);
    ASSERT_TRUE(times.setLocation(kLondonLatitude, kLondonLongitude, date));
    ASSERT_TRUE(times.sunrise(date).isValid());

    EXPECT_FALSE(times.setLocation({0, 91, 0, 0}, kLondonLongitude, date));
    EXPECT_FALSE(times.sunrise(date).isValid());
    EXPECT_FALSE(times.nauticalDusk(date).isValid());
}

TEST(AstronomicalTimes, ComputesEachDayOnce)
{
    AstronomicalTimes times;
    const DateTime day = localDateTime(2024, 6, 21, 9, 0);
    ASSERT_TRUE(times.setLocation(kLondonLatitude, kLondonLongitude, day));
    EXPECT_EQ(times.dayComputations(), 1u);

    const DateTime sunrise = times.sunrise(day);
    times.sunset(day);
    times.nauticalDusk(localDateTime(2024, 6, 21, 23, 30));
    EXPECT_EQ(times.dayComputations(), 1u);

    const DateTime nextSunrise = times.sunrise(localDateTime(2024, 6, 22));
    EXPECT_EQ(times.dayComputations(), 2u);
    EXPECT_EQ(nextSunrise.day, sunrise.day + 1);

    EXPECT_EQ(times.sunrise(day), sunrise);
    EXPECT_EQ(times.dayComputations(), 3u);
}

TEST(AstronomicalTimes, TheSameDayOfAnotherYearIsItsOwnDay)
{
    AstronomicalTimes times;
    ASSERT_TRUE(times.setLocation(kLondonLatitude, kLondonLongitude, localDateTime(2024, 6, 15)));

    const DateTime first = times.sunrise(localDateTime(2024, 6, 15));
    const DateTime second = times.sunrise(localDateTime(2025, 6, 15));
    ASSERT_TRUE(first.isValid());
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(first.year, 24);
    EXPECT_EQ(second.year, 25);
    EXPECT_EQ(second.month, first.month);
    EXPECT_EQ(second.day, first.day);
    EXPECT_NE(second.weekday, first.weekday);
}

TEST(AstronomicalTimes, ANewSiteIsComputedAfresh)
{
    AstronomicalTimes times;
    const DateTime date = localDateTime(2024, 6, 21);
    ASSERT_TRUE(times.setLocation(kLondonLatitude, kLondonLongitude, date));
    const DateTime london = times.sunrise(date);
    // Edinburgh: 25 minutes earlier at midsummer.
    ASSERT_TRUE(times.setLocation({0, 55, 57, 0}, {1, 3, 11, 0}, date));
    const DateTime edinburgh = times.sunrise(date);
    ASSERT_TRUE(edinburgh.isValid());
    EXPECT_LT(edinburgh, london);
}

TEST(AstronomicalTimes, TheEventsBelongToTheAskedDateWhateverItsTimeOfDay)
{
    const struct
    {
        const char *name;
        const char *timeZone;
        SiteCoordinate latitude;
        SiteCoordinate longitude;
        int hours;
        int minutes;
    } cases[] = {
        {"London at midnight in summer time", "Europe/London", kLondonLatitude, kLondonLongitude, 0, 0},
        {"London just before midnight", "Europe/London", kLondonLatitude, kLondonLongitude, 23, 59},
        {"Auckland just after midnight", "Pacific/Auckland", {1, 36, 51, 0}, {0, 174, 46, 0}, 0, 30},
        {"Auckland late evening", "Pacific/Auckland", {1, 36, 51, 0}, {0, 174, 46, 0}, 23, 30},
        {"Los Angeles late evening", "America/Los_Angeles", {0, 34, 3, 0}, {1, 118, 15, 0}, 23, 59},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedTimeZone zone(c.timeZone);
        AstronomicalTimes reference;
        ASSERT_TRUE(reference.setLocation(c.latitude, c.longitude, localDateTime(2024, 6, 21)));
        const DateTime atNoon = reference.sunrise(localDateTime(2024, 6, 21));

        AstronomicalTimes times;
        const DateTime asked = localDateTime(2024, 6, 21, c.hours, c.minutes);
        ASSERT_TRUE(times.setLocation(c.latitude, c.longitude, asked));
        const DateTime sunrise = times.sunrise(asked);
        ASSERT_TRUE(sunrise.isValid());
        EXPECT_EQ(sunrise.year, 24);
        EXPECT_EQ(sunrise.month, 5);
        EXPECT_EQ(sunrise.day, 20);
        EXPECT_EQ(sunrise, atNoon);
    }
}

TEST(AstronomicalTimes, DatesAreReadThroughTheLocalCalendar)
{
    AstronomicalTimes times;
    ASSERT_TRUE(times.setLocation(kLondonLatitude, kLondonLongitude, localDateTime(2025, 3, 1)));
    const std::uint64_t computed = times.dayComputations();

    // An invalid record answers invalid and leaves the cached day alone.
    EXPECT_FALSE(times.sunrise(DateTime()).isValid());
    EXPECT_EQ(times.dayComputations(), computed);

    // 30 February 2025 rolls on to 2 March, as the calendar does.
    DateTime thirtiethOfFebruary = localDateTime(2025, 2, 28);
    thirtiethOfFebruary.day = 29;
    const DateTime rolled = times.sunset(thirtiethOfFebruary);
    EXPECT_EQ(rolled, times.sunset(localDateTime(2025, 3, 2)));
    EXPECT_EQ(rolled.month, 2);
    EXPECT_EQ(rolled.day, 1);
}

TEST(AstronomicalTimes, ThreadsAskingForDifferentYearsGetTheirOwnAnswers)
{
    const DateTime days[2] = {localDateTime(2024, 6, 15), localDateTime(2025, 6, 15)};
    DateTime expected[2][6];
    for (int t = 0; t < 2; ++t) {
        AstronomicalTimes single;
        ASSERT_TRUE(single.setLocation(kLondonLatitude, kLondonLongitude, days[t]));
        for (int i = 0; i < 6; ++i)
            expected[t][i] = (single.*kEvents[i])(days[t]);
    }

    AstronomicalTimes shared;
    ASSERT_TRUE(shared.setLocation(kLondonLatitude, kLondonLongitude, days[0]));
    std::atomic<int> wrong{0};
    auto ask = [&](int t) {
        for (int round = 0; round < 2000; ++round) {
            const int i = round % 6;
            if ((shared.*kEvents[i])(days[t]) != expected[t][i])
                ++wrong;
        }
    };
    std::thread first(ask, 0);
    std::thread second(ask, 1);
    first.join();
    second.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
