#include "zephon_core/util/BitVectorHelpers.h"

BitVector makeBitset(std::size_t count, std::size_t bit)
{
    BitVector bits(count);
    if (bit != kNoBit && bit < count)
        bits.set(bit);
    return bits;
}

bool setBitGrowing(BitVector &bits, std::size_t index, bool grow)
{
    if (index >= bits.size()) {
        if (!grow)
            return false;
        bits.resize(index + 1);
    }
    bits.set(index);
    return true;
}

bool resetBit(BitVector &bits, std::size_t index)
{
    if (index >= bits.size())
        return false;
    bits.reset(index);
    return true;
}
