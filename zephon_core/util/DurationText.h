#pragma once

// Texts for a number of milliseconds, as timelines and editors show them:
// clock-like ("01:02:03.4", "1:05") and unit-like ("1d 2h 3m 4.5s").
// Any thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

// Clock-like text of `ms`: [hours:][minutes:]seconds[.fraction]. Hours are not
// limited to 24.
// - Not `compact`: every field written with two digits, "00:00:05".
// - `compact`: hours only when above 0, minutes only when hours or minutes
//   are above 0; a field gets a leading zero only after another field: "5",
//   "1:05", "1:02:03".
// - `frameMode`: `digitsOrFrameRate` is the frame rate and the fraction is the
//   frame number, rounded, two digits at least: ".12". Otherwise
//   `digitsOrFrameRate` 1, 2 or 3 appends tenths, hundredths or thousandths of
//   a second; any other value appends nothing.
// A negative `ms` gives "-" followed by the text of its magnitude.
ZEPHON_CORE_EXPORT QString formatDuration(qint32 ms, int digitsOrFrameRate, bool frameMode = false,
                                          bool compact = false);

// Unit-like text of `ms` rounded to `precision` digits after the point
// (clamped to 0-3): days "d", hours "h", minutes "m" and seconds "s", each only
// when not 0, fraction digits without trailing zeros: 93784500 ms at
// precision 2 gives "1d 2h 3m 4.5s", 60000 ms gives "1m". A duration that
// rounds to 0 gives an empty text; a negative one "-" followed by the text of
// its magnitude.
ZEPHON_CORE_EXPORT QString formatDurationUnits(qint64 ms, int precision);
