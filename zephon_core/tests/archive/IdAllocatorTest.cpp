#include "zephon_core/archive/IdAllocator.h"

#include <gtest/gtest.h>

using Archive::IdAllocator;
using Archive::ObjectId;

namespace {

std::vector<ObjectId> range(ObjectId first, ObjectId last)
{
    std::vector<ObjectId> ids;
    for (ObjectId id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

} // namespace

TEST(IdAllocator, CapacityThreeRunsOutAndReusesAReleasedId)
{
    IdAllocator allocator(3);
    EXPECT_EQ(allocator.allocateAny(), 0u);
    EXPECT_EQ(allocator.allocateAny(), 1u);
    EXPECT_EQ(allocator.allocateAny(), 2u);
    EXPECT_EQ(allocator.allocateAny(), std::nullopt);
    EXPECT_FALSE(allocator.allocate(3)); // above the highest id

    allocator.release(1);
    EXPECT_EQ(allocator.allocateAny(), 1u);
    EXPECT_EQ(allocator.allocateAny(), std::nullopt);
}

TEST(IdAllocator, ReleasedIdsAreReusedOnlyBeyondTheThreshold)
{
    for (const quint32 released : {100u, 101u}) {
        SCOPED_TRACE(released);
        IdAllocator allocator(1000);
        for (quint32 i = 0; i < 200; ++i)
            ASSERT_TRUE(allocator.allocateAny());
        for (quint32 i = 0; i < released; ++i)
            allocator.release(50 + i);
        // More than 100 free: the oldest released id; otherwise the next new one.
        EXPECT_EQ(allocator.allocateAny(), released > IdAllocator::kReuseThreshold ? 50u : 200u);
    }
}

TEST(IdAllocator, GivenIdFreesTheGapInIncreasingOrder)
{
    IdAllocator allocator(0);
    ASSERT_TRUE(allocator.allocate(7));
    EXPECT_EQ(allocator.freeIds(), range(0, 6));
    EXPECT_EQ(allocator.allocateAny(), 8u); // fewer than 101 free

    // A given id below the next id must be free; taking one from the middle
    // keeps the order of the rest, and its release goes to the back.
    EXPECT_FALSE(allocator.allocate(7));
    EXPECT_TRUE(allocator.allocate(3));
    EXPECT_FALSE(allocator.allocate(3));
    allocator.release(3);
    EXPECT_EQ(allocator.freeIds(), (std::vector<ObjectId>{0, 1, 2, 4, 5, 6, 3}));
    EXPECT_EQ(allocator.freeCount(), 7u);
}

TEST(IdAllocator, UnlimitedCapacityTakesFarIdsWithoutListingEveryGap)
{
    IdAllocator allocator(0);
    ASSERT_TRUE(allocator.allocate(4000000000u));
    EXPECT_EQ(allocator.freeCount(), 4000000000u);
    EXPECT_EQ(allocator.nextId(), 4000000001u);
    // Far more than 100 free now: the oldest, 0, comes first.
    EXPECT_EQ(allocator.allocateAny(), 0u);
    // The "no object" value is never handed out.
    EXPECT_FALSE(allocator.allocate(Archive::kNoObject));
}

TEST(IdAllocator, ReleaseIgnoresIdsNeverHandedOutAndIdsAlreadyFree)
{
    IdAllocator allocator(10);
    ASSERT_EQ(allocator.allocateAny(), 0u);
    ASSERT_EQ(allocator.allocateAny(), 1u);
    allocator.release(5); // never handed out
    allocator.release(1);
    allocator.release(1);
    EXPECT_EQ(allocator.freeIds(), std::vector<ObjectId>{1});
    EXPECT_EQ(allocator.allocateAny(), 2u);

    allocator.clear();
    EXPECT_EQ(allocator.freeCount(), 0u);
    EXPECT_EQ(allocator.allocateAny(), 0u);
}
