#include "zephon_core/util/AstronomicalTimes.h"

#include <QtCore/QDate>

#include <ctime>

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr qint64 kJulianDayOfEpoch = 2'440'588; // 1970-01-01

} // namespace

AstronomicalTimes &AstronomicalTimes::instance()
{
    static AstronomicalTimes times;
    return times;
}

bool AstronomicalTimes::setLocation(const SiteCoordinate &latitude,
                                    const SiteCoordinate &longitude, const DateTime &currentDate)
{
    const std::optional<SolarModel::Location> site = SolarModel::location(latitude, longitude);
    const std::optional<Day> day = localDay(currentDate);
    std::lock_guard lock(m_mutex);
    m_site = site;
    m_cache.reset();
    if (m_site && day)
        computeDayLocked(*day);
    return m_site.has_value();
}

DateTime AstronomicalTimes::sunrise(const DateTime &date)
{
    return event(date, Sunrise);
}

DateTime AstronomicalTimes::sunset(const DateTime &date)
{
    return event(date, Sunset);
}

DateTime AstronomicalTimes::civilDawn(const DateTime &date)
{
    return event(date, CivilDawn);
}

DateTime AstronomicalTimes::civilDusk(const DateTime &date)
{
    return event(date, CivilDusk);
}

DateTime AstronomicalTimes::nauticalDawn(const DateTime &date)
{
    return event(date, NauticalDawn);
}

DateTime AstronomicalTimes::nauticalDusk(const DateTime &date)
{
    return event(date, NauticalDusk);
}

std::uint64_t AstronomicalTimes::dayComputations() const
{
    std::lock_guard lock(m_mutex);
    return m_dayComputations;
}

std::optional<AstronomicalTimes::Day> AstronomicalTimes::localDay(const DateTime &date)
{
    const std::time_t time = date.toTime();
    if (time == std::time_t(-1))
        return std::nullopt;
    const DateTime local = DateTime::fromTime(time);
    if (!local.isValid())
        return std::nullopt;
    return Day{local.year, local.month, local.day};
}

DateTime AstronomicalTimes::event(const DateTime &date, Event which)
{
    const std::optional<Day> day = localDay(date);
    if (!day)
        return {};
    std::lock_guard lock(m_mutex);
    if (!m_site)
        return {};
    if (!m_cache || m_cache->day != *day || m_cache->site != *m_site)
        computeDayLocked(*day);
    return m_cache->events[size_t(which)];
}

void AstronomicalTimes::computeDayLocked(const Day &day)
{
    ++m_dayComputations;
    // The events count from 0 h UTC of the local calendar date itself, not of
    // the UTC day the asked instant falls in: a site's solar noon lies near
    // 12:00 of its own zone, so this keeps every event on the asked date
    // whatever the time of day of the request.
    const QDate date(2000 + day.year, day.month + 1, day.day + 1);
    const std::int64_t base = (date.toJulianDay() - kJulianDayOfEpoch) * kSecondsPerDay;

    CachedDay cached;
    cached.day = day;
    cached.site = *m_site;
    const SolarModel::Depression depressions[3] = {SolarModel::Depression::Horizon,
                                                   SolarModel::Depression::Civil,
                                                   SolarModel::Depression::Nautical};
    for (size_t pair = 0; pair < 3; ++pair) {
        const SolarModel::EventPair events =
            SolarModel::dayEvents(*m_site, day.month, day.day, depressions[pair]);
        if (!events.occurs)
            continue; // both stay invalid
        cached.events[2 * pair] = DateTime::fromTime(std::time_t(base + events.morningSeconds));
        cached.events[2 * pair + 1] =
            DateTime::fromTime(std::time_t(base + events.eveningSeconds));
    }
    m_cache = cached;
}
