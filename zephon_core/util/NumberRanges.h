#pragma once

// Lists of unsigned 16-bit numbers (universe numbers and the like) as users
// type and read them: "1-3, 5, 7-9". Parses such text into ranges, expands
// ranges into a set and formats a set back into the short text. Any thread;
// no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <set>

// An inclusive range; first <= last.
struct NumberRange
{
    quint16 first = 0;
    quint16 last = 0;

    friend bool operator==(const NumberRange &, const NumberRange &) = default;
};

// Ranges in the order they were read.
using NumberRangeList = QList<NumberRange>;

// Parses comma-separated parts (empty parts are skipped). A part is either
// one number n, giving (n, n), or two numbers joined by "-", giving
// (smaller, larger); each number is an unsigned 16-bit decimal that
// QString::toUShort accepts (surrounding white space allowed, nothing above
// 65535). The first part that fails ends the parse: `ok` (may be null) is set
// false and the list holds the ranges read before that part. Otherwise `ok`
// is set true; an empty text gives an empty list.
[[nodiscard]] ZEPHON_CORE_EXPORT NumberRangeList parseRanges(const QString &text, bool *ok);

// Every number of every range; duplicates collapse.
[[nodiscard]] ZEPHON_CORE_EXPORT std::set<quint16> expandRanges(const NumberRangeList &ranges);

// Runs of consecutive numbers as "first-last", single numbers alone, joined
// by ", ": {1, 2, 3, 5, 7, 8, 9} gives "1-3, 5, 7-9". Empty for an empty set.
[[nodiscard]] ZEPHON_CORE_EXPORT QString formatRanges(const std::set<quint16> &numbers);
