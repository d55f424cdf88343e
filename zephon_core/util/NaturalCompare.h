#pragma once

// The digit-aware string order of the sorted lists and sort models: "Fixture
// 2" before "Fixture 10". Works on the 16-bit code units of the strings (a
// character outside the basic plane is compared unit by unit), reading each
// string up to its end or its first NUL. Any thread; no state.
//
// Rules, applied left to right:
// - Digit runs met at the same step in both strings compare as numbers when
//   neither starts with the digit zero ("a2" < "a10"); a run starting with
//   zero compares digit by digit from the left, like a fraction ("a02" <
//   "a2", "a007" < "a07").
// - White space present in both strings at the same step is skipped; for the
//   next character pair a non-space then sorts before a space ("a  b" sorts
//   after "a b").
// - A string that is a prefix of the other sorts first.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

// Character order of naturalCompare.
enum NaturalCaseMode : int {
    // Upper-case forms compared (Unicode simple case mapping, no locale).
    NaturalCaseInsensitive = 0,
    // 16-bit code values compared: "B" < "a".
    NaturalCaseSensitive = 1,
    // Upper-case forms first, code values as the tie-break: "A" < "a" < "B".
    NaturalCaseInsensitiveTieBreak = 2,
};

// -1 when `first` sorts before `second`, 0 when they are equal under the
// order, +1 otherwise. `mode` is a NaturalCaseMode; any other value acts as
// NaturalCaseSensitive.
[[nodiscard]] ZEPHON_CORE_EXPORT int naturalCompare(const QString &first, const QString &second,
                                                    int mode = NaturalCaseSensitive);

// naturalCompare with NaturalCaseInsensitive.
[[nodiscard]] ZEPHON_CORE_EXPORT int naturalCompareNoCase(const QString &first, const QString &second);
