#include "zephon_core/util/DateTime.h"

#include <QtCore/QCoreApplication>

#include <array>

static_assert(sizeof(DateTime) == 7, "DateTime is streamed and stored as seven bytes");

namespace {

constexpr std::int64_t kEarliestSeconds = 946'684'800;   // 2000-01-01 00:00:00 UTC
constexpr std::int64_t kLatestSeconds = 8'962'271'999;   // 2254-01-01 23:59:59 UTC
constexpr std::int64_t kTicksPerSecond = 10'000'000;

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

DateTime DateTime::fromTm(const std::tm &fields)
{
    DateTime result;
    const int seconds = fields.tm_sec == 60 ? 59 : fields.tm_sec;
    const int year = fields.tm_year - 100;
    if (!inRange(seconds, 0, 59) || !inRange(fields.tm_min, 0, 59)
        || !inRange(fields.tm_hour, 0, 23) || !inRange(fields.tm_wday, 0, 6)
        || !inRange(fields.tm_mday, 1, 31) || !inRange(fields.tm_mon, 0, 11)
        || !inRange(year, 0, 254))
        return result;

    result.seconds = quint8(seconds);
    result.minutes = quint8(fields.tm_min);
    result.hours = quint8(fields.tm_hour);
    result.weekday = Weekday(fields.tm_wday);
    result.day = quint8(fields.tm_mday - 1);
    result.month = quint8(fields.tm_mon);
    result.year = quint8(year);
    return result;
}

DateTime DateTime::fromTime(std::time_t secondsSinceEpoch)
{
    std::tm fields{};
    if (!localtime_r(&secondsSinceEpoch, &fields))
        return DateTime();
    return fromTm(fields);
}

DateTime DateTime::fromTimePoint(TimePoint point)
{
    const std::int64_t seconds = point.time_since_epoch().count() / kTicksPerSecond;
    if (seconds < kEarliestSeconds || seconds > kLatestSeconds)
        return DateTime();
    return fromTime(std::time_t(seconds));
}

std::time_t DateTime::toTime() const
{
    if (!isValid())
        return std::time_t(-1);
    std::tm fields{};
    fields.tm_sec = seconds;
    fields.tm_min = minutes;
    fields.tm_hour = hours;
    fields.tm_mday = day + 1;
    fields.tm_mon = month;
    fields.tm_year = year + 100;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

void DateTime::setInvalid()
{
    *this = DateTime();
}

bool DateTime::isValid() const
{
    return seconds != 0xFF && minutes != 0xFF && hours != 0xFF && weekday != Weekday::Invalid
        && day != 0xFF && month != 0xFF && year != 0xFF;
}

QString DateTime::dateText() const
{
    // A month byte past December is refused as well: the C library would index
    // its month-name table with it.
    if (day == 0xFF || month > 11 || year == 0xFF)
        return {};
    std::tm fields{};
    fields.tm_mday = day + 1;
    fields.tm_mon = month;
    fields.tm_year = year + 100;
    char buffer[64];
    const size_t length = std::strftime(buffer, sizeof buffer, "%d %b %Y", &fields);
    return QString::fromLocal8Bit(buffer, qsizetype(length));
}

QString DateTime::timeText(bool withSeconds) const
{
    if (seconds == 0xFF || minutes == 0xFF || hours == 0xFF)
        return {};
    if (withSeconds)
        return QString::asprintf("%.2d:%.2d:%.2d", int(hours), int(minutes), int(seconds));
    return QString::asprintf("%.2d:%.2d", int(hours), int(minutes));
}

QString weekdayName(int day)
{
    static const std::array<QString, 7> names = [] {
        static const char *const english[7] = {
            QT_TRANSLATE_NOOP("QObject", "Sunday"),    QT_TRANSLATE_NOOP("QObject", "Monday"),
            QT_TRANSLATE_NOOP("QObject", "Tuesday"),   QT_TRANSLATE_NOOP("QObject", "Wednesday"),
            QT_TRANSLATE_NOOP("QObject", "Thursday"),  QT_TRANSLATE_NOOP("QObject", "Friday"),
            QT_TRANSLATE_NOOP("QObject", "Saturday"),
        };
        std::array<QString, 7> translated;
        for (int i = 0; i < 7; ++i)
            translated[size_t(i)] = QCoreApplication::translate("QObject", english[i]);
        return translated;
    }();
    if (day < 0 || day > 6)
        return {};
    return names[size_t(day)];
}

std::int64_t earliestDateTimeSeconds()
{
    return kEarliestSeconds;
}

std::int64_t latestDateTimeSeconds()
{
    return kLatestSeconds;
}

DateTime::TimePoint earliestDateTimePoint()
{
    return DateTime::TimePoint(DateTime::Ticks(kEarliestSeconds * kTicksPerSecond));
}

DateTime::TimePoint latestDateTimePoint()
{
    return DateTime::TimePoint(DateTime::Ticks(kLatestSeconds * kTicksPerSecond));
}
