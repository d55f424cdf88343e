#pragma once

// One daylight-saving switching rule of the project's location (the start or
// the end of summer time) and its one-line text for the location settings.
// A plain six-byte value; any thread. description() reads the default locale
// and translations, which the GUI thread sets up before use.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

struct ZEPHON_CORE_EXPORT DstRule
{
    // How `minutes` is counted.
    enum TimeBase : quint8 {
        WallClock = 0,    // local time as the clock shows it
        StandardTime = 1, // local standard time
        Utc = 2,
    };

    quint8 month = 0;    // 1-12; 0 means there is no rule
    quint8 weekday = 0;  // 0 Sunday .. 6 Saturday (7 is read as Sunday too)
    quint8 day = 0;      // 0: the last such weekday of the month; else the first on or after it
    quint8 timeBase = WallClock;
    quint16 minutes = 0; // minutes after midnight of the switching time

    // "First %1 on or after %2 %3 at %4" or "Last %1 of %2 at %3" with the
    // default locale's long day and month names and the time as hh:mm, then
    // " UTC" or " Local Standard Time" by the time base. Translated (context
    // "DstRule"), except " UTC". Empty when there is no rule, and for a month
    // above 12 or a weekday above 7, which name no rule either.
    QString description() const;

    friend bool operator==(const DstRule &, const DstRule &) = default;
};
