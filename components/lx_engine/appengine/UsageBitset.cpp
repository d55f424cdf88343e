#include "components/lx_engine/appengine/UsageBitset.h"

#include <algorithm>

namespace UsageTracker {

bool setBit(UsageBitset &bits, std::size_t index, std::size_t limit)
{
    if (index >= limit)
        return false;
    if (index >= bits.size()) {
        // Doubling keeps a run of growing numbers from resizing every time.
        const std::size_t wanted = std::max(index + 1, bits.size() * 2);
        bits.resize(std::min(wanted, limit));
    }
    bits.set(index);
    return true;
}

void clearBit(UsageBitset &bits, std::size_t index)
{
    if (index < bits.size())
        bits.reset(index);
}

void trimClearTail(UsageBitset &bits)
{
    std::size_t size = bits.size();
    while (size > 0 && !bits.test(size - 1))
        --size;
    bits.resize(size);
}

UsageBitset makeBitset(std::size_t size)
{
    return UsageBitset(size);
}

} // namespace UsageTracker
