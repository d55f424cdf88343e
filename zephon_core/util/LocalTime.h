#pragma once

// The current local date and time and the daylight-saving test, by the
// process's time zone (TZ). Any thread (thread-safe C runtime conversion); no
// state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

class DateTime;

// The local date and time now; the invalid record when the platform cannot
// convert the current time.
ZEPHON_CORE_EXPORT void currentLocalDateTime(DateTime &out);

// Whether daylight-saving time is in force locally at `secondsSinceEpoch`
// (UTC); false when the conversion fails.
ZEPHON_CORE_EXPORT bool isDaylightSavingTime(qint64 secondsSinceEpoch);
ZEPHON_CORE_EXPORT bool isDaylightSavingTimeNow();
