#pragma once

// Bounded writes to the bitsets of the usage records. Object and universe
// numbers come from project files and may be larger than a set was made for:
// a growable set grows up to a limit, a set of fixed capacity refuses the
// bit, and no write ever falls outside a set. Callers log a refusal.
//
// Thread: that of the set's owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"

#include <cstddef>

namespace UsageTracker {

// The largest size a growable set reaches (16 Mi bits, 2 MiB).
inline constexpr std::size_t kMaxBitsetSize = std::size_t(1) << 24;

// Sets bit `index`, growing the set when it is smaller than index + 1 but
// never to more than `limit` bits. False, with nothing written, when
// `index` >= `limit`. Pass limit = bits.size() for a set of fixed capacity.
LX_ENGINE_EXPORT bool setBit(UsageBitset &bits, std::size_t index, std::size_t limit = kMaxBitsetSize);

// Clears bit `index`; nothing for an index at or beyond the end.
LX_ENGINE_EXPORT void clearBit(UsageBitset &bits, std::size_t index);

// Drops the clear bits at the end of a growable set, so that it has the
// size a rebuild gives it (the highest set bit plus one; 0 when none is set).
LX_ENGINE_EXPORT void trimClearTail(UsageBitset &bits);

// A new set of `size` clear bits.
LX_ENGINE_EXPORT UsageBitset makeBitset(std::size_t size);

} // namespace UsageTracker
