#pragma once

// The small fixed-point solar model behind the astronomical times: a site's
// location in model form, the day table of the sun's position over a common
// year, and the sunrise, sunset and twilight pairs of one calendar day. Any
// thread; no state (the two tables are built once, on first use, under the
// language's guarded static initialisation).
//
// Fixed point: 32-bit signed with 16 fractional bits (65536 = 1.0). "Rounded
// shift" of v means (v + 32768) >> 16 with an arithmetic shift. These
// roundings are part of every function's contract: for the same input the
// results are the same integers on every platform.
//
// Accuracy: the model takes one solar position for the whole day and rounds
// every event to the minute. Against the NOAA solar-position formula it stays
// within 2 minutes up to about 35 degrees of latitude all year and near the
// solstices at higher latitudes; near the equinoxes it drifts by up to about
// 5 minutes at 55 degrees, more towards the poles, and days at the edge of a
// polar day or night may gain or lose an event.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

#include <optional>

// One coordinate of a site as the project's location stores it: four bytes
// in this order. `hemisphere` non-zero means south for a latitude and west for
// a longitude. Minutes and seconds are not limited to 59; the whole value is.
struct SiteCoordinate
{
    quint8 hemisphere = 0;
    quint8 degrees = 0;
    quint8 minutes = 0;
    quint8 seconds = 0;
};

namespace SolarModel {

// A site in model form.
struct Location
{
    qint32 latitudeCosine = 0;  // cos(latitude), 16 fractional bits, truncated
    qint32 latitudeTangent = 0; // tan(latitude), 16 fractional bits, truncated
    qint32 longitude = 0;       // degrees, 16 fractional bits, east positive

    friend bool operator==(const Location &, const Location &) = default;
};

// Latitudes closer to a pole than this are computed as this latitude: the
// tangent of 90 degrees does not fit the model, and the cosine must stay above
// 0 because the model divides by it.
inline constexpr float kLatitudeLimitDegrees = 89.99f;

// The model form of a site. Latitude: degrees + minutes / 60 + seconds / 3600
// in single precision (negated for the south), its cosine and tangent times
// 65536 in single precision, truncated toward zero. Longitude in integers:
// degrees × 65536 + (minutes × 65536) / 60 + (seconds × 65536) / 3600, each
// division truncating (negated for the west). nullopt when the latitude is
// more than 90 degrees or the longitude more than 180 degrees either way.
ZEPHON_CORE_EXPORT std::optional<Location> location(const SiteCoordinate &latitude,
                                                    const SiteCoordinate &longitude);

// One day of the common year, 16 fractional bits each.
struct DayTableEntry
{
    qint32 equationOfTime = 0;     // minutes, apparent minus mean solar time
    qint32 declinationCosine = 0;
    qint32 declinationTangent = 0;

    friend bool operator==(const DayTableEntry &, const DayTableEntry &) = default;
};

// The day table, indexed by month (0-11) and day of the month - 1 (0-30).
// Slots after the last day of a short month hold the next month's first days
// (29 February holds 1 March). Values are Spencer's Fourier series of the
// equation of time and the declination at day-of-year angle 2π(n - 1)/365,
// rounded to the nearest step. All zero for an index out of range.
ZEPHON_CORE_EXPORT DayTableEntry dayTableEntry(int monthIndex, int dayIndex);

// Entry i (0-1022) = acos(i / 511 - 1) in degrees, 16 fractional bits,
// rounded: entry 0 is 180°, 511 is 90°, 1022 is 0°. 0 for an index out of range.
ZEPHON_CORE_EXPORT qint32 arcCosineEntry(int index);

// The sun's centre below the horizon at each pair of events.
enum class Depression {
    Horizon,  // sunrise and sunset (0.833°: refraction and the sun's radius)
    Civil,    // civil dawn and dusk (6°)
    Nautical, // nautical dawn and dusk (12°)
};

// The morning and evening event of one depression, in seconds after 0 h UTC
// of the day (whole minutes; negative, or past one day, where the site's solar
// day straddles 0 h UTC). `occurs` false when the sun does not reach that
// depression that day (polar day or night for it), or for an index out of range.
struct EventPair
{
    bool occurs = false;
    qint32 morningSeconds = 0;
    qint32 eveningSeconds = 0;

    friend bool operator==(const EventPair &, const EventPair &) = default;
};

// The events of the day at slot (monthIndex, dayIndex) of the day table for
// `site`. Integer arithmetic only:
//   P = rounded shift of (declination cosine × latitude cosine), 64-bit
//   Q = -(rounded shift of (declination tangent × latitude tangent))
//   x = Q - k / P + 65536 (truncating 64-bit division; k = sin(depression) × 2^32)
//   no events when x < 0 or x > 131072; else u = x × 511, i = u >> 16,
//   f = u & 0xFFFF, A = acos[i] + rounded shift of ((acos[i+1] - acos[i]) × f),
//   H = 4A, noon N = 720 × 65536 - 4 × longitude - equation of time,
//   morning = ((N - H + 32768) >> 16) × 60, evening = ((N + H + 32768) >> 16) × 60.
ZEPHON_CORE_EXPORT EventPair dayEvents(const Location &site, int monthIndex, int dayIndex,
                                       Depression depression);

} // namespace SolarModel
