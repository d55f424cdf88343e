#pragma once

// The process-wide table of moon phases that the trigger-script API answers
// from: 3 rows by 4 columns of packed local date-times, one column per lunar
// event 0-3 (new moon, first quarter, full moon, third quarter; moonrise and
// moonset have no column). Every entry starts unset and nothing stores into
// the table after start-up, so every read answers the unset value.
//
// Thread: any; reads take the table's mutex.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <array>

namespace LunarEventCache {

enum LunarEvent : int { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, ThirdQuarter = 3, Moonrise = 4, Moonset = 5 };

constexpr int kRows = 3;
constexpr int kColumns = 4;

// Seven bytes: second, minute, hour, weekday (0-6, Sunday 0), day of the
// month less one, month (0-11), year less 2000. Unset: 255 in every byte but
// the weekday, which holds 7.
using PackedDateTime = std::array<quint8, 7>;

LX_ENGINE_EXPORT PackedDateTime unsetEntry();

// The entry at (row 0-2, column 0-3); any other row or column answers the
// unset value without reading the table.
LX_ENGINE_EXPORT PackedDateTime entry(int row, int column);

} // namespace LunarEventCache
