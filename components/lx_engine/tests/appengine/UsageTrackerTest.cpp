#include "components/lx_engine/appengine/UsageTracker.h"

#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "zephon_core/archive/ArchiveException.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {
constexpr Archive::ArrayId kFixtures = 2;
constexpr Archive::ArrayId kGroups = 5;
constexpr Archive::ArrayId kInstances = 41;
constexpr Archive::ArrayId kAdjustments = 43;
constexpr Archive::ArrayId kSpaces = 45;
constexpr Archive::ArrayId kScenes = 48;
constexpr Archive::ArrayId kStations = 50;
constexpr Archive::ArrayId kBuses = 57;
constexpr qint32 kNone = UsageTracker::kNoOwner;

int archiveErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Archive::archive_exception &error) {
        return error.code();
    }
    return -1;
}

std::set<quint32> occupiedSlots()
{
    std::set<quint32> slots;
    for (quint32 id = 0; id < UsageTracker::kUsageArraySlots; ++id) {
        if (Archive::getObject(UsageTracker::kUsageArray, id))
            slots.insert(id);
    }
    return slots;
}
} // namespace

TEST(UsageTrackerAccess, EnsureAddsEachMissingRecordOnceUnderItsKind)
{
    UsageTestDatabase db(false);
    {
        Archive::Transaction transaction;
        UsageTracker::ensureUsageObjects();
        transaction.commit();
    }
    const std::set<quint32> kinds{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                  18, 19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 35, 36, 38, 40};
    EXPECT_EQ(occupiedSlots(), kinds);
    EXPECT_TRUE(UsageTracker::record<StationUsage>(UsageTracker::View::Committed));
    EXPECT_EQ(UsageTracker::record<StationUsage>()->objectId(), StationUsage::kKind);

    // A committed record is kept as it is: no second object, no reset.
    Archive::Transaction transaction;
    UsageTracker::editRecord<FontUsage>()->nextFontNumber = 9;
    transaction.commit();
    Archive::Transaction again;
    UsageTracker::ensureUsageObjects();
    again.commit();
    EXPECT_EQ(occupiedSlots(), kinds);
    EXPECT_EQ(UsageTracker::record<FontUsage>()->nextFontNumber, 9);
}

TEST(UsageTrackerAccess, CreationRefusalsReachTheCaller)
{
    UsageTestDatabase db(false);
    const auto ensureFonts = [] {
        UsageTracker::ensureUsageObject<FontUsage>(UsageTracker::kUsageArray, FontUsage::kKind, 0);
    };
    // Outside a transaction.
    EXPECT_EQ(archiveErrorOf(ensureFonts), 14);
    {
        // The pending record is not seen: the second creation is refused.
        Archive::Transaction transaction;
        ensureFonts();
        EXPECT_EQ(archiveErrorOf(ensureFonts), 16);
    }
    {
        // Another class under the kind's number.
        Archive::Transaction transaction;
        Archive::ObjectId id = FontUsage::kKind;
        auto intruder = Archive::ObjectPtr<StationUsage>::make();
        Archive::createObject(UsageTracker::kUsageArray, id, intruder);
        transaction.commit();
    }
    Archive::Transaction transaction;
    EXPECT_EQ(archiveErrorOf(ensureFonts), 16);
    EXPECT_FALSE(UsageTracker::record<FontUsage>());
    EXPECT_FALSE(UsageTracker::editRecord<FontUsage>());
}

TEST(UsageTrackerAccess, ViewsAndWritableCopies)
{
    UsageTestDatabase db;
    EXPECT_EQ(archiveErrorOf([] { UsageTracker::editRecord<FixtureUsage>(); }), 14);

    const auto committed = UsageTracker::record<FixtureUsage>(UsageTracker::View::Committed);
    {
        Archive::Transaction transaction;
        const auto copy = UsageTracker::editRecord<FixtureUsage>();
        copy->rdmUidIndex[0x1234] = 7;
        // The same copy for the rest of the transaction.
        EXPECT_EQ(UsageTracker::editRecord<FixtureUsage>().get(), copy.get());
        EXPECT_EQ(UsageTracker::record<FixtureUsage>().get(), copy.get());
        EXPECT_EQ(UsageTracker::record<FixtureUsage>(UsageTracker::View::Committed).get(), committed.get());
        EXPECT_TRUE(committed->rdmUidIndex.empty());
        transaction.commit();
    }
    EXPECT_EQ(UsageTracker::record<FixtureUsage>(UsageTracker::View::Committed)->rdmUidIndex.at(0x1234), 7);
    // The old record is still whole for whoever held it.
    EXPECT_TRUE(committed->rdmUidIndex.empty());
}

// A handle to a container keeps its record alive when a later commit
// replaces the record; an absent key gives the shared empty instance.
TEST(UsageTrackerAccess, HandlesOutliveTheRecordTheyWereTakenFrom)
{
    UsageTestDatabase db;
    {
        Archive::Transaction transaction;
        UsageTracker::editRecord<FixtureUsage>()->rdmUidIndex[1] = 10;
        transaction.commit();
    }
    auto handle = UsageTracker::UsageHandle<std::map<quint64, qint32>>::of(
        UsageTracker::record<FixtureUsage>(UsageTracker::View::Committed), &FixtureUsage::rdmUidIndex);
    {
        Archive::Transaction transaction;
        UsageTracker::editRecord<FixtureUsage>()->rdmUidIndex.clear();
        transaction.commit();
    }
    ASSERT_TRUE(handle.isFound());
    EXPECT_EQ(handle->at(1), 10);

    const auto absent = UsageTracker::UsageHandle<std::map<quint64, qint32>>::of(
        Archive::ConstObjectPtr<FixtureUsage>(), &FixtureUsage::rdmUidIndex);
    EXPECT_FALSE(absent.isFound());
    EXPECT_TRUE(absent->empty());
}

TEST(UsageTrackerPools, PoolsByArrayAndOwner)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;

    // Without a pool: nothing to take or ask.
    for (Archive::ArrayId array : {Archive::ArrayId(3), Archive::ArrayId(9999)}) {
        SCOPED_TRACE(array);
        EXPECT_EQ(UsageTracker::takeNextFreeNumber(array, kNone), 0u);
        EXPECT_EQ(UsageTracker::takeNumber(array, 1, false, kNone), UsageTracker::TakeOutcome::NoPool);
        EXPECT_FALSE(UsageTracker::isNumberFree(array, 1, kNone));
        EXPECT_EQ(UsageTracker::nextFreeNumber(array, 1, true, kNone), 0u);
        EXPECT_EQ(UsageTracker::peekNextFreeNumber(array, kNone), 0u);
    }

    // One-pool kinds exist from the start; 0 and numbers past the top are never free.
    EXPECT_TRUE(UsageTracker::isNumberFree(kFixtures, 99999, kNone));
    EXPECT_FALSE(UsageTracker::isNumberFree(kFixtures, 0, kNone));
    EXPECT_FALSE(UsageTracker::isNumberFree(kFixtures, 100000, kNone));

    // A per-owner pool is made by the writable lookup, never by reads.
    EXPECT_FALSE(UsageTracker::isNumberFree(kInstances, 1, 5));
    EXPECT_FALSE(UsageTracker::numberPool(kInstances, 5).isFound());
    EXPECT_EQ(UsageTracker::takeNumber(kInstances, 1, false, 5), UsageTracker::TakeOutcome::Taken);
    EXPECT_EQ(UsageTracker::numberPool(kInstances, 5)->size(), 257);
    EXPECT_TRUE(UsageTracker::isNumberFree(kInstances, 256, 5));
    EXPECT_FALSE(UsageTracker::isNumberFree(kInstances, 2, 6));

    // Pixture pools made on demand have the usual capacity, not 512,001.
    ASSERT_NE(UsageTracker::editableNumberPool(UsageTracker::kPixtureArray, 3), nullptr);
    EXPECT_EQ(UsageTracker::numberPool(UsageTracker::kPixtureArray, 3)->size(), 100000);

    // Adjustment numbers live in the composition's record, under array 43.
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kAdjustments, 8), 1u);
    EXPECT_FALSE(UsageTracker::isNumberFree(kAdjustments, 1, 8));

    // Bus pools come only with the controller: nothing is made here.
    EXPECT_EQ(UsageTracker::editableNumberPool(kBuses, 4), nullptr);
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kBuses, 4), 0u);
    UsageTracker::releaseNumber(kBuses, 1, 4);
    EXPECT_FALSE(UsageTracker::numberPool(kBuses, 4).isFound());
}

TEST(UsageTrackerPools, TakeNextHandsOutFromTheHintAndStopsWhenFull)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    for (quint32 expected = 1; expected <= 200; ++expected) {
        ASSERT_EQ(UsageTracker::peekNextFreeNumber(kStations, kNone), expected);
        ASSERT_EQ(UsageTracker::takeNextFreeNumber(kStations, kNone), expected);
    }
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kStations, kNone), 0u);
    EXPECT_EQ(UsageTracker::nextFreeNumber(kStations, 5, true, kNone), 0u);

    // After taking 50 with the hint, the next take gives 51 even when 3 is free.
    UsageTracker::takeNumber(kGroups, 50, true, kNone);
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kGroups, kNone), 51u);
    // Taking the top number moves the hint back to the bottom.
    UsageTracker::takeNumber(kGroups, 99999, true, kNone);
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kGroups, kNone), 1u);
}

// A take counts only a free number and refuses numbers outside the pool, so
// the count stays true: next free does not claim "full" while a number is
// free, and releasing a number frees exactly it.
TEST(UsageTrackerPools, TakeRefusesTakenAndOutOfRangeNumbers)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    for (quint32 n = 1; n <= 199; ++n)
        UsageTracker::takeNumber(kStations, n, false, kNone);

    EXPECT_EQ(UsageTracker::takeNumber(kStations, 5, false, kNone), UsageTracker::TakeOutcome::AlreadyTaken);
    EXPECT_EQ(UsageTracker::takeNumber(kStations, 0, false, kNone), UsageTracker::TakeOutcome::AlreadyTaken);
    EXPECT_EQ(UsageTracker::takeNumber(kStations, 201, false, kNone), UsageTracker::TakeOutcome::OutOfRange);
    EXPECT_EQ(UsageTracker::takeNumber(kStations, 0xFFFFFFFFu, true, kNone), UsageTracker::TakeOutcome::OutOfRange);
    EXPECT_EQ(UsageTracker::numberPool(kStations, kNone)->takenCount(), 200);

    EXPECT_EQ(UsageTracker::nextFreeNumber(kStations, 1, true, kNone), 200u);
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kStations, kNone), 200u);
    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kStations, kNone), 0u);

    UsageTracker::releaseNumber(kStations, 5, kNone);
    UsageTracker::releaseNumber(kStations, 5, kNone); // already free: no change
    EXPECT_EQ(UsageTracker::numberPool(kStations, kNone)->takenCount(), 200);
    EXPECT_EQ(UsageTracker::nextFreeNumber(kStations, 150, true, kNone), 5u);
}

TEST(UsageTrackerPools, NextFreeSearchesBothWaysAndWraps)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    for (quint32 n = 1; n <= 5; ++n)
        UsageTracker::takeNumber(kGroups, n, false, kNone);
    struct Row
    {
        quint32 from;
        bool forward;
        quint32 expected;
    };
    for (const Row &row : {Row{2, true, 6}, Row{99999, true, 6}, Row{0xFFFFFFFFu, true, 6}, Row{1, false, 99999},
                           Row{8, false, 7}, Row{6, false, 99999}, Row{100500, false, 99999}}) {
        SCOPED_TRACE(testing::Message() << row.from << (row.forward ? " up" : " down"));
        EXPECT_EQ(UsageTracker::nextFreeNumber(kGroups, row.from, row.forward, kNone), row.expected);
    }
}

// Arrays 2, 48 and 50 also record which object holds which number.
TEST(UsageTrackerPools, NumberedObjectsAreRecordedAndForgotten)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    const auto fixtureIndex = [] { return UsageTracker::record<FixtureUsage>()->fixtureNumberIndex; };

    EXPECT_EQ(UsageTracker::takeNextFreeNumber(kFixtures, 12), 1u);
    UsageTracker::takeNumber(kFixtures, 40, false, 13);
    UsageTracker::takeNumber(kFixtures, 40, false, 14); // taken by 13: not recorded for 14
    UsageTracker::takeNumber(kFixtures, 100000, false, 15); // refused: not recorded
    UsageTracker::takeNumber(kFixtures, 41, false, kNone); // no object: not recorded
    EXPECT_EQ(fixtureIndex().size(), 2u);
    EXPECT_EQ(*fixtureIndex().findSecond(12), 1u);
    EXPECT_EQ(*fixtureIndex().findFirst(40), 13);

    UsageTracker::releaseNumber(kFixtures, 40, 13);
    EXPECT_EQ(fixtureIndex().findSecond(13), nullptr);
    EXPECT_TRUE(UsageTracker::isNumberFree(kFixtures, 40, kNone));

    UsageTracker::takeNumber(kScenes, 7, false, 3);
    UsageTracker::takeNumber(kStations, 7, false, 3);
    EXPECT_EQ(*UsageTracker::record<SceneUsage>()->sceneNumberIndex.findSecond(3), 7u);
    EXPECT_EQ(*UsageTracker::record<StationUsage>()->stationNumberIndex.findSecond(3), 7u);
}

// The space pool is read committed; other pools in the calling thread's view.
TEST(UsageTrackerPools, SpacePoolIsReadCommitted)
{
    UsageTestDatabase db;
    Archive::Transaction transaction;
    UsageTracker::takeNumber(kSpaces, 4, false, kNone);
    UsageTracker::takeNumber(kGroups, 4, false, kNone);
    EXPECT_TRUE(UsageTracker::isNumberFree(kSpaces, 4, kNone));
    EXPECT_FALSE(UsageTracker::isNumberFree(kGroups, 4, kNone));
    transaction.commit();
    EXPECT_FALSE(UsageTracker::isNumberFree(kSpaces, 4, kNone));
}
