#pragma once

// The sets that the load fix-up pass (fixupProject) builds while it brings an
// older project up to date and hands to the steps that read them. Each lives
// for one run of the pass; the pass owns it and passes it by reference.
//
// Thread: GUI (the load); plain values, not locked.

#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QtGlobal>

#include <bitset>
#include <cstddef>
#include <map>

// Bit n set: layout n (array 23) is the canvas of a video controller (types
// 4 and 5), not a plan of the site. Layout numbers 0 to 63; a video
// controller showing a layout beyond that range is not entered.
inline constexpr std::size_t kVideoLayoutSetSize = 64;
using VideoLayoutSet = std::bitset<kVideoLayoutSetSize>;

// Bit n set: fixture n (array 2) has a mode byte (other than 255). Fixture
// numbers 0 to 59999; the pass sizes the set to kFixturesWithModeSetSize.
inline constexpr std::size_t kFixturesWithModeSetSize = 60000;
using FixturesWithModeSet = BitVector;

// Fixture-model number (array 34) -> fixture user number -> the fixture's
// key (kind 7 with its mode byte). A later fixture of the same model and user
// number replaces an earlier one.
using FixturesByModel = std::map<qint32, std::map<quint32, FixOrGroupKey>>;
