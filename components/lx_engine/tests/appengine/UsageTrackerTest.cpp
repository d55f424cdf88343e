#include "components/lx_engine/appengine/UsageTracker.h"

#include <gtest/gtest.h>

namespace {
constexpr Archive::ArrayId kFixtures = 2;
constexpr Archive::ArrayId kInstances = 41;
constexpr Archive::ArrayId kPixtureGroups = 44;
constexpr Archive::ArrayId kStations = 50;
constexpr qint32 kNone = UsageTracker::kNoOwner;
} // namespace

TEST(UsageTracker, PoolsByArrayAndOwner)
{
    UsageTracker usage;
    EXPECT_EQ(UsageTracker::poolCapacity(kFixtures), 100000u);
    EXPECT_EQ(UsageTracker::poolCapacity(kInstances), 257u);
    EXPECT_EQ(UsageTracker::poolCapacity(kStations), 201u);
    EXPECT_EQ(UsageTracker::poolCapacity(3), 0u);

    // A kind without pools: takes give 0 and look-ups nothing.
    EXPECT_EQ(usage.takeNextFreeNumber(3, kNone), 0u);
    EXPECT_FALSE(usage.isNumberFree(3, 1, kNone));
    EXPECT_EQ(usage.nextFreeNumber(3, 1, true, kNone), 0u);

    // A one-pool kind exists from the start; 0 and numbers past it are never free.
    EXPECT_TRUE(usage.isNumberFree(kFixtures, 1, kNone));
    EXPECT_FALSE(usage.isNumberFree(kFixtures, 0, kNone));
    EXPECT_FALSE(usage.isNumberFree(kFixtures, 100000, kNone));

    // A per-owner pool is made by the owner's first take, not by look-ups.
    EXPECT_FALSE(usage.isNumberFree(kInstances, 1, 5));
    EXPECT_EQ(usage.nextFreeNumber(kInstances, 0, true, 5), 0u);
    usage.takeNumber(kInstances, 1, false, 5);
    EXPECT_FALSE(usage.isNumberFree(kInstances, 1, 5));
    EXPECT_TRUE(usage.isNumberFree(kInstances, 2, 5));
    EXPECT_TRUE(usage.isNumberFree(kInstances, 256, 5));
    EXPECT_FALSE(usage.isNumberFree(kInstances, 257, 5));
    EXPECT_FALSE(usage.isNumberFree(kInstances, 2, 6));
    usage.makeNumberPool(kPixtureGroups, 6);
    EXPECT_TRUE(usage.isNumberFree(kPixtureGroups, 2, 6));
}

TEST(UsageTracker, TakeNextHandsOutFromTheHintAndStopsWhenFull)
{
    UsageTracker usage;
    for (quint32 expected = 1; expected <= 200; ++expected)
        ASSERT_EQ(usage.takeNextFreeNumber(kStations, kNone), expected);
    EXPECT_EQ(usage.takeNextFreeNumber(kStations, kNone), 0u);
    EXPECT_EQ(usage.nextFreeNumber(kStations, 5, true, kNone), 0u);

    // The hint: after taking 50, the next take gives 51 even when 3 is free.
    usage.takeNumber(kFixtures, 50, true, kNone);
    EXPECT_EQ(usage.takeNextFreeNumber(kFixtures, kNone), 51u);
    // Taking the top number moves the hint back to the bottom.
    usage.takeNumber(kFixtures, 99999, true, kNone);
    EXPECT_EQ(usage.takeNextFreeNumber(kFixtures, kNone), 1u);
    // A number outside the pool changes nothing.
    usage.takeNumber(kFixtures, 100000, true, kNone);
    EXPECT_EQ(usage.takeNextFreeNumber(kFixtures, kNone), 2u);
}

TEST(UsageTracker, NextFreeSearchesBothWaysAndWraps)
{
    UsageTracker usage;
    for (quint32 n = 1; n <= 5; ++n)
        usage.takeNumber(kFixtures, n, false, kNone);
    EXPECT_EQ(usage.nextFreeNumber(kFixtures, 2, true, kNone), 6u);
    EXPECT_EQ(usage.nextFreeNumber(kFixtures, 99999, true, kNone), 6u);
    EXPECT_EQ(usage.nextFreeNumber(kFixtures, 1, false, kNone), 99999u);
    EXPECT_EQ(usage.nextFreeNumber(kFixtures, 8, false, kNone), 7u);
    EXPECT_EQ(usage.nextFreeNumber(kFixtures, 6, false, kNone), 99999u);

    // Taking a number twice counts it twice: next free says "full" one
    // number early, while take next still finds the last free number.
    for (quint32 n = 1; n <= 199; ++n)
        usage.takeNumber(kStations, n, false, kNone);
    usage.takeNumber(kStations, 5, false, kNone);
    EXPECT_EQ(usage.nextFreeNumber(kStations, 1, true, kNone), 0u);
    EXPECT_EQ(usage.takeNextFreeNumber(kStations, kNone), 200u);
    EXPECT_EQ(usage.takeNextFreeNumber(kStations, kNone), 0u);
}
