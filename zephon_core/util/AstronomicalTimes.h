#pragma once

// The site's sunrise, sunset, civil and nautical dawn and dusk for a calendar
// day, as local date-time records, for the astronomical timelines, triggers,
// conditions and the script APIs. Holds the site set by the playback engine
// at its start and the six events of the last day asked.
//
// Thread: any; one mutex inside guards the site and the cache. The engine
// sets the site on the GUI thread while timelines, triggers and scripts ask on
// their own threads. The process shares instance(); tests make their own.
//
// The cache is keyed by the full local date and the site, so asking for the
// same day of another year, or after the site changed, computes afresh.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/DateTime.h"
#include "zephon_core/util/SolarModel.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

class ZEPHON_CORE_EXPORT AstronomicalTimes
{
public:
    // No site: every event is invalid until setLocation succeeds.
    AstronomicalTimes() = default;

    static AstronomicalTimes &instance();

    // Sets the site (SolarModel::location), drops the cached day and computes
    // the day of `currentDate`. False, with no site left (every answer
    // invalid), when the latitude is beyond 90° or the longitude beyond 180°.
    [[nodiscard]] bool setLocation(const SiteCoordinate &latitude, const SiteCoordinate &longitude,
                                   const DateTime &currentDate);

    // The event on the local calendar day of `date` (its time of day does not
    // matter), as a local record with seconds 0 where the local offset from
    // UTC is whole minutes. Invalid when the event does not occur that day,
    // no site is set, `date` is not a valid record, or the event falls outside
    // the years 2000-2254. An event may carry the next or the previous local
    // date: a summer sunset after midnight, or a process time zone far from
    // the site's.
    DateTime sunrise(const DateTime &date);
    DateTime sunset(const DateTime &date);
    DateTime civilDawn(const DateTime &date);
    DateTime civilDusk(const DateTime &date);
    DateTime nauticalDawn(const DateTime &date);
    DateTime nauticalDusk(const DateTime &date);

    // How many times a day's six events were computed since construction: for
    // diagnostics and tests of the cache.
    std::uint64_t dayComputations() const;

private:
    enum Event { Sunrise, Sunset, CivilDawn, CivilDusk, NauticalDawn, NauticalDusk, EventCount };

    // A local calendar day: the record's year, month and day bytes.
    struct Day
    {
        quint8 year = 0;
        quint8 month = 0;
        quint8 day = 0;

        friend bool operator==(const Day &, const Day &) = default;
    };

    struct CachedDay
    {
        Day day;
        SolarModel::Location site;
        std::array<DateTime, EventCount> events;
    };

    // `date` read as local time and back, so that an out-of-range day rolls
    // into the next month as the calendar does; nullopt when that fails.
    static std::optional<Day> localDay(const DateTime &date);

    DateTime event(const DateTime &date, Event which);
    // Requires m_mutex held and m_site set.
    void computeDayLocked(const Day &day);

    mutable std::mutex m_mutex;
    std::optional<SolarModel::Location> m_site; // guarded by m_mutex
    std::optional<CachedDay> m_cache;           // guarded by m_mutex
    std::uint64_t m_dayComputations = 0;        // guarded by m_mutex
};
