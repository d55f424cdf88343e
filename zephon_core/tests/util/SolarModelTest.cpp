#include "zephon_core/util/SolarModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

double fromFixed(qint32 value)
{
    return double(value) / 65536.0;
}

TEST(SolarModel, DayTableHoldsTheSunOfACommonYear)
{
    // Equation of time (minutes) and declination (degrees) of known days.
    const struct
    {
        const char *name;
        int monthIndex;
        int dayIndex;
        double equationOfTime;
        double declination;
    } days[] = {
        {"1 January", 0, 0, -2.90, -23.06},     {"15 February", 1, 14, -14.25, -12.95},
        {"1 April", 3, 0, -4.38, 4.24},         {"15 June", 5, 14, -0.03, 23.29},
        {"1 September", 8, 0, -0.37, 8.57},     {"1 November", 10, 0, 16.38, -14.19},
        {"31 December", 11, 30, -2.45, -23.13},
    };
    for (const auto &d : days) {
        SCOPED_TRACE(d.name);
        const SolarModel::DayTableEntry entry = SolarModel::dayTableEntry(d.monthIndex, d.dayIndex);
        EXPECT_NEAR(fromFixed(entry.equationOfTime), d.equationOfTime, 0.005);
        const double declination = std::atan(fromFixed(entry.declinationTangent)) * 180.0 / M_PI;
        EXPECT_NEAR(declination, d.declination, 0.005);
        EXPECT_NEAR(fromFixed(entry.declinationCosine), std::cos(declination * M_PI / 180.0),
                    2.0 / 65536);
    }
}

TEST(SolarModel, DayTableSlotsPastAMonthsEndRunIntoTheNextMonth)
{
    using SolarModel::dayTableEntry;
    EXPECT_EQ(dayTableEntry(1, 28), dayTableEntry(2, 0)); // 29 February holds 1 March
    EXPECT_EQ(dayTableEntry(1, 30), dayTableEntry(2, 2));
    EXPECT_EQ(dayTableEntry(3, 30), dayTableEntry(4, 0)); // 31 April holds 1 May
    EXPECT_NE(dayTableEntry(0, 30), dayTableEntry(1, 0)); // 31 January is a real day

    const int outside[][2] = {{-1, 0}, {12, 0}, {0, -1}, {0, 31}};
    for (const auto &index : outside) {
        SCOPED_TRACE(testing::Message() << index[0] << "/" << index[1]);
        EXPECT_EQ(dayTableEntry(index[0], index[1]), SolarModel::DayTableEntry());
    }
}

TEST(SolarModel, ArcCosineTableEnds)
{
    EXPECT_EQ(SolarModel::arcCosineEntry(0), 180 * 65536);
    EXPECT_EQ(SolarModel::arcCosineEntry(511), 90 * 65536);
    EXPECT_EQ(SolarModel::arcCosineEntry(1022), 0);
    EXPECT_EQ(SolarModel::arcCosineEntry(1), 11'561'529); // acos(-510/511) = 176.4155°
    EXPECT_EQ(SolarModel::arcCosineEntry(1023), 0);
    EXPECT_EQ(SolarModel::arcCosineEntry(-1), 0);
}

TEST(SolarModel, LocationInFixedPoint)
{
    const struct
    {
        const char *name;
        SiteCoordinate latitude;
        SiteCoordinate longitude;
        std::optional<SolarModel::Location> expected;
    } cases[] = {
        // cos and tan of 51.5072°, truncated; -(7 × 65536 / 60 + 39 × 65536 / 3600)
        {"London", {0, 51, 30, 26}, {1, 0, 7, 39}, SolarModel::Location{40790, 82411, -8354}},
        {"origin", {0, 0, 0, 0}, {0, 0, 0, 0}, SolarModel::Location{65536, 0, 0}},
        {"south and east", {1, 45, 0, 0}, {0, 12, 34, 56},
         SolarModel::Location{46340, -65536, 12 * 65536 + 37137 + 1019}},
        {"date line", {0, 0, 0, 0}, {0, 180, 0, 0}, SolarModel::Location{65536, 0, 180 * 65536}},
        // Computed as 89.99°: the tangent of 90° does not fit.
        {"pole", {0, 90, 0, 0}, {1, 0, 0, 0}, SolarModel::Location{11, 375'353'888, 0}},
        {"minutes past 59 within range", {0, 10, 120, 0}, {0, 0, 0, 0},
         SolarModel::Location{64103, 13930, 0}},
        {"latitude past the pole", {0, 90, 0, 1}, {0, 0, 0, 0}, std::nullopt},
        {"latitude of 255 degrees", {1, 255, 0, 0}, {0, 0, 0, 0}, std::nullopt},
        {"longitude past the date line", {0, 0, 0, 0}, {1, 180, 0, 1}, std::nullopt},
        {"longitude minutes past 59 beyond range", {0, 0, 0, 0}, {0, 179, 255, 0}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SolarModel::location(c.latitude, c.longitude), c.expected);
    }
}

TEST(SolarModel, DayEventsAreExactWholeMinutes)
{
    using SolarModel::Depression;
    const SolarModel::Location london{40790, 82411, -8354};
    const SolarModel::Location origin{65536, 0, 0};
    // Worked through the integer steps independently of this code: seconds
    // after 0 h UTC of the morning and evening event.
    const struct
    {
        const char *name;
        SolarModel::Location site;
        int monthIndex;
        int dayIndex;
        Depression depression;
        SolarModel::EventPair expected;
    } cases[] = {
        {"London midsummer sunrise", london, 5, 20, Depression::Horizon, {true, 13380, 73260}},
        {"London midsummer civil", london, 5, 20, Depression::Civil, {true, 10500, 76140}},
        {"London midsummer nautical", london, 5, 20, Depression::Nautical, {true, 6000, 80640}},
        {"London equinox sunrise", london, 2, 19, Depression::Horizon, {true, 21960, 65520}},
        {"London midwinter nautical", london, 11, 20, Depression::Nautical, {true, 24000, 62220}},
        {"origin equinox sunrise", origin, 2, 19, Depression::Horizon, {true, 21900, 65460}},
        {"origin midwinter civil", origin, 11, 20, Depression::Civil, {true, 19920, 66240}},
        {"pole in midsummer", {11, 375'353'888, 0}, 5, 20, Depression::Horizon, {}},
        {"pole at the equinox", {11, 375'353'888, 0}, 2, 19, Depression::Nautical, {}},
        {"Tromso in midsummer", *SolarModel::location({0, 69, 39, 0}, {0, 18, 57, 0}), 5, 20,
         Depression::Nautical, {}},
        {"hand-made site with no cosine", {0, 0, 0}, 5, 20, Depression::Horizon, {}},
        {"month out of range", london, 12, 0, Depression::Horizon, {}},
        {"day out of range", london, 0, 31, Depression::Horizon, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SolarModel::EventPair events =
            SolarModel::dayEvents(c.site, c.monthIndex, c.dayIndex, c.depression);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(events.morningSeconds % 60, 0);
        EXPECT_EQ(events.eveningSeconds % 60, 0);
    }
}

} // namespace
