#include "components/lx_engine/appengine/UsageTracker.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint32 kDefaultCapacity = 100000;
constexpr quint32 kInstanceCapacity = 257;
constexpr quint32 kStationCapacity = 201;
constexpr Archive::ArrayId kInstanceArray = 41;
constexpr Archive::ArrayId kStationArray = 50;

constexpr std::array<Archive::ArrayId, 12> kSinglePoolArrays{2, 5, 6, 14, 16, 19, 21, 45, 46, 48, 50, 54};
constexpr std::array<Archive::ArrayId, 8> kOwnedPoolArrays{24, 25, 36, 41, 43, 44, 47, 98};

template <std::size_t N>
bool contains(const std::array<Archive::ArrayId, N> &arrays, Archive::ArrayId array)
{
    return std::find(arrays.begin(), arrays.end(), array) != arrays.end();
}

// The lowest set bit above `from`, or BitVector::npos.
std::size_t freeAbove(const BitVector &bits, quint32 from)
{
    return from + std::size_t(1) >= bits.size() ? BitVector::npos : bits.find_next(from);
}

} // namespace

UsageTracker::Pool::Pool(quint32 capacity) : free(capacity)
{
    free.set();
    if (capacity > 0)
        free.reset(0);
}

UsageTracker::UsageTracker()
{
    for (Archive::ArrayId array : kSinglePoolArrays)
        m_pools.emplace(std::pair(array, kNoOwner), Pool(poolCapacity(array)));
}

quint32 UsageTracker::poolCapacity(Archive::ArrayId array)
{
    if (array == kInstanceArray)
        return kInstanceCapacity;
    if (array == kStationArray)
        return kStationCapacity;
    if (contains(kSinglePoolArrays, array) || contains(kOwnedPoolArrays, array))
        return kDefaultCapacity;
    return 0;
}

UsageTracker::Pool *UsageTracker::editablePool(Archive::ArrayId array, qint32 owner)
{
    if (contains(kSinglePoolArrays, array))
        return &m_pools.at(std::pair(array, kNoOwner));
    if (!contains(kOwnedPoolArrays, array))
        return nullptr;
    return &m_pools.try_emplace(std::pair(array, owner), poolCapacity(array)).first->second;
}

const UsageTracker::Pool *UsageTracker::pool(Archive::ArrayId array, qint32 owner) const
{
    if (contains(kSinglePoolArrays, array))
        owner = kNoOwner;
    const auto found = m_pools.find(std::pair(array, owner));
    return found == m_pools.end() ? nullptr : &found->second;
}

void UsageTracker::makeNumberPool(Archive::ArrayId array, qint32 owner)
{
    if (contains(kOwnedPoolArrays, array))
        editablePool(array, owner);
}

quint32 UsageTracker::takeNextFreeNumber(Archive::ArrayId array, qint32 owner)
{
    Pool *target = editablePool(array, owner);
    if (!target)
        return 0;
    std::size_t number = BitVector::npos;
    if (!target->full()) {
        number = freeAbove(target->free, target->hint);
        if (number == BitVector::npos)
            number = freeAbove(target->free, 0);
    }
    // The count can claim a full pool after a number was taken twice; the
    // bit set still knows the truth.
    if (number == BitVector::npos)
        number = target->free.find_first();
    if (number == BitVector::npos || number == 0)
        return 0;
    target->free.reset(number);
    ++target->takenCount;
    target->hint = number + 1 == target->capacity() ? 0 : quint32(number);
    return quint32(number);
}

void UsageTracker::takeNumber(Archive::ArrayId array, quint32 number, bool moveHint, qint32 owner)
{
    Pool *target = editablePool(array, owner);
    if (!target || number >= target->capacity())
        return;
    target->free.reset(number);
    ++target->takenCount;
    if (moveHint)
        target->hint = number + 1 == target->capacity() ? 0 : number;
}

quint32 UsageTracker::nextFreeNumber(Archive::ArrayId array, quint32 from, bool forward, qint32 owner) const
{
    const Pool *source = pool(array, owner);
    if (!source || source->full())
        return 0;
    const quint32 capacity = source->capacity();
    if (forward) {
        std::size_t number = freeAbove(source->free, from);
        if (number == BitVector::npos)
            number = freeAbove(source->free, 0);
        return number == BitVector::npos ? 0 : quint32(number);
    }
    quint32 number = std::min(from, capacity);
    for (quint32 step = 0; step < capacity; ++step) {
        number = number == 0 ? capacity - 1 : number - 1;
        if (number == from)
            break;
        if (source->free.test(number))
            return number;
    }
    return 0;
}

bool UsageTracker::isNumberFree(Archive::ArrayId array, quint32 number, qint32 owner) const
{
    const Pool *source = pool(array, owner);
    return source && number < source->capacity() && source->free.test(number);
}
