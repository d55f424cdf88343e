#include "zephon_core/util/LocalTime.h"

#include "zephon_core/util/DateTime.h"

#include <ctime>

void currentLocalDateTime(DateTime &out)
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    if (now == std::time_t(-1) || !localtime_r(&now, &fields)) {
        out.setInvalid();
        return;
    }
    out = DateTime::fromTm(fields);
}

bool isDaylightSavingTime(qint64 secondsSinceEpoch)
{
    const std::time_t time = std::time_t(secondsSinceEpoch);
    std::tm fields{};
    if (!localtime_r(&time, &fields))
        return false;
    return fields.tm_isdst > 0;
}

bool isDaylightSavingTimeNow()
{
    return isDaylightSavingTime(qint64(std::time(nullptr)));
}
