#include "zephon_core/util/SolarModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace SolarModel {

namespace {

constexpr int kMonths = 12;
constexpr int kSlotsPerMonth = 31;
constexpr int kArcCosineEntries = 1023;
constexpr std::int64_t kOne = 65536;

// sin(0.833°), sin(6°) and sin(12°) as fractions of 2^32: dividing one by P
// (16 fractional bits) leaves a quotient with 16 fractional bits.
constexpr std::int64_t kDepressionSines[3] = {62'390'272, 448'921'600, 892'928'000};

// Days before each month of a common year.
constexpr int kDaysBeforeMonth[kMonths] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

std::int64_t roundedShift(std::int64_t value)
{
    return (value + 32768) >> 16;
}

qint32 toFixed(double value)
{
    return qint32(std::lround(value * double(kOne)));
}

using DayTable = std::array<DayTableEntry, kMonths * kSlotsPerMonth>;

DayTable buildDayTable()
{
    DayTable table{};
    for (int month = 0; month < kMonths; ++month) {
        for (int day = 0; day < kSlotsPerMonth; ++day) {
            // A slot past the month's end runs on into the next month's days.
            const int dayOfYear = kDaysBeforeMonth[month] + day + 1;
            const double g = 2.0 * M_PI * double(dayOfYear - 1) / 365.0;
            const double equationOfTime =
                229.18
                * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g)
                   - 0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
            const double declination = 0.006918 - 0.399912 * std::cos(g) + 0.070257 * std::sin(g)
                - 0.006758 * std::cos(2 * g) + 0.000907 * std::sin(2 * g)
                - 0.002697 * std::cos(3 * g) + 0.00148 * std::sin(3 * g);
            table[size_t(month * kSlotsPerMonth + day)] = {toFixed(equationOfTime),
                                                           toFixed(std::cos(declination)),
                                                           toFixed(std::tan(declination))};
        }
    }
    return table;
}

const DayTable &dayTable()
{
    static const DayTable table = buildDayTable();
    return table;
}

using ArcCosineTable = std::array<qint32, kArcCosineEntries>;

ArcCosineTable buildArcCosineTable()
{
    ArcCosineTable table{};
    for (int i = 0; i < kArcCosineEntries; ++i) {
        const double cosine = double(i) / 511.0 - 1.0;
        table[size_t(i)] = toFixed(std::acos(cosine) * 180.0 / M_PI);
    }
    return table;
}

const ArcCosineTable &arcCosineTable()
{
    static const ArcCosineTable table = buildArcCosineTable();
    return table;
}

float latitudeDegrees(const SiteCoordinate &latitude)
{
    const float degrees = float(latitude.degrees) + float(latitude.minutes) / 60.0f
        + float(latitude.seconds) / 3600.0f;
    return latitude.hemisphere != 0 ? -degrees : degrees;
}

} // namespace

std::optional<Location> location(const SiteCoordinate &latitude, const SiteCoordinate &longitude)
{
    float latitudeValue = latitudeDegrees(latitude);
    if (std::fabs(latitudeValue) > 90.0f)
        return std::nullopt;
    const std::int64_t longitudeMagnitude = std::int64_t(longitude.degrees) * kOne
        + (std::int64_t(longitude.minutes) * kOne) / 60
        + (std::int64_t(longitude.seconds) * kOne) / 3600;
    if (longitudeMagnitude > 180 * kOne)
        return std::nullopt;

    latitudeValue = std::clamp(latitudeValue, -kLatitudeLimitDegrees, kLatitudeLimitDegrees);
    const float radians = latitudeValue * float(M_PI) / 180.0f;
    Location result;
    result.latitudeCosine = qint32(std::cos(radians) * 65536.0f);
    result.latitudeTangent = qint32(std::tan(radians) * 65536.0f);
    result.longitude = qint32(longitude.hemisphere != 0 ? -longitudeMagnitude : longitudeMagnitude);
    return result;
}

DayTableEntry dayTableEntry(int monthIndex, int dayIndex)
{
    if (monthIndex < 0 || monthIndex >= kMonths || dayIndex < 0 || dayIndex >= kSlotsPerMonth)
        return {};
    return dayTable()[size_t(monthIndex * kSlotsPerMonth + dayIndex)];
}

qint32 arcCosineEntry(int index)
{
    if (index < 0 || index >= kArcCosineEntries)
        return 0;
    return arcCosineTable()[size_t(index)];
}

EventPair dayEvents(const Location &site, int monthIndex, int dayIndex, Depression depression)
{
    if (monthIndex < 0 || monthIndex >= kMonths || dayIndex < 0 || dayIndex >= kSlotsPerMonth)
        return {};
    const DayTableEntry &entry = dayTable()[size_t(monthIndex * kSlotsPerMonth + dayIndex)];

    const std::int64_t p = roundedShift(std::int64_t(entry.declinationCosine) * site.latitudeCosine);
    const std::int64_t q =
        -roundedShift(std::int64_t(entry.declinationTangent) * site.latitudeTangent);
    // A location made by location() always gives p > 0; a hand-made one may not.
    if (p <= 0)
        return {};
    const std::int64_t x = q - kDepressionSines[int(depression)] / p + kOne;
    if (x < 0 || x > 2 * kOne)
        return {};

    const ArcCosineTable &acos = arcCosineTable();
    const std::int64_t u = x * 511;
    const auto i = size_t(u >> 16);
    const std::int64_t f = u & 0xFFFF;
    std::int64_t angle = acos[i];
    if (f != 0) // f is 0 at the last entry, so i + 1 stays in the table
        angle += roundedShift((std::int64_t(acos[i + 1]) - acos[i]) * f);
    const std::int64_t halfDay = 4 * angle;
    const std::int64_t noon = 720 * kOne - 4 * std::int64_t(site.longitude) - entry.equationOfTime;

    EventPair result;
    result.occurs = true;
    result.morningSeconds = qint32(((noon - halfDay + 32768) >> 16) * 60);
    result.eveningSeconds = qint32(((noon + halfDay + 32768) >> 16) * 60);
    return result;
}

} // namespace SolarModel
