#pragma once

// Small routines over BitVector (object numbers, selections, usage marks):
// a set with one bit, setting a bit while growing the set when allowed,
// clearing a bit with a range check, and visiting the runs of set bits. Any
// thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <cstddef>

// "No bit" for makeBitset: the all-ones index (-1 as unsigned).
inline constexpr std::size_t kNoBit = BitVector::npos;

// `count` clear bits; `bit` is set when it is below `count` (kNoBit sets none).
[[nodiscard]] ZEPHON_CORE_EXPORT BitVector makeBitset(std::size_t count, std::size_t bit = kNoBit);

// Sets bit `index`. An index at or beyond the size grows the set to index + 1
// bits (the new bits clear) when `grow` is true; otherwise the set is left
// unchanged and false is returned. The caller bounds `index`: growing
// allocates index / 8 bytes.
ZEPHON_CORE_EXPORT bool setBitGrowing(BitVector &bits, std::size_t index, bool grow);

// Clears bit `index`; false (and no change) when the index is at or beyond the size.
ZEPHON_CORE_EXPORT bool resetBit(BitVector &bits, std::size_t index);

// Calls callback(first, last) once for each maximal run of consecutive set
// bits, in ascending order; `last` is inclusive. Nothing is called for a set
// with no bit set.
template<typename Callback>
void forEachBitRun(const BitVector &bits, Callback &&callback)
{
    std::size_t first = bits.find_first();
    while (first != BitVector::npos) {
        std::size_t last = first;
        std::size_t next = bits.find_next(last);
        while (next == last + 1) {
            last = next;
            next = bits.find_next(last);
        }
        callback(first, last);
        first = next;
    }
}
