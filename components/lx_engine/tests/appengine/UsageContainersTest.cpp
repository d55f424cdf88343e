// The building blocks of the usage records: two-way indexes, reference
// counts, bounded bitsets, packed pixture keys and the multi-view tables.

#include "components/lx_engine/appengine/FixtureModelIndex.h"
#include "components/lx_engine/appengine/FixtureSpaceTable.h"
#include "components/lx_engine/appengine/KinetUniverseIndex.h"
#include "components/lx_engine/appengine/ReferenceCounts.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"

#include <gtest/gtest.h>

#include <QtCore/QUuid>

TEST(UsageTwoWayIndex, BothSidesStayUnique)
{
    UsageTracker::TwoWayNumberIndex index;
    EXPECT_TRUE(index.insert(10, 3));
    EXPECT_FALSE(index.insert(10, 4)); // object present
    EXPECT_FALSE(index.insert(11, 3)); // number present
    EXPECT_EQ(index.size(), 1u);
    EXPECT_EQ(*index.findFirst(3), 10);
    EXPECT_EQ(index.findFirst(4), nullptr);

    EXPECT_TRUE(index.insert(11, 4));
    EXPECT_TRUE(index.eraseFirst(10));
    EXPECT_FALSE(index.eraseFirst(10));
    // Both views forget the pair: its number may be entered again.
    EXPECT_TRUE(index.insert(12, 3));
    EXPECT_TRUE(index.eraseSecond(4));
    EXPECT_EQ(index.findSecond(11), nullptr);
    EXPECT_EQ(index.byFirst().size(), index.bySecond().size());
}

TEST(UsageReferenceCounts, EntriesLiveWhileCountedAndNeverGoNegative)
{
    UsageTracker::ReferenceCounts<QString> counts;
    const QString slot = QStringLiteral("Title");
    EXPECT_EQ(counts.add(slot), 1);
    EXPECT_EQ(counts.add(slot), 2);
    EXPECT_EQ(counts.remove(slot), 1);
    EXPECT_EQ(counts.remove(slot), 0);
    EXPECT_FALSE(counts.contains(slot));
    EXPECT_EQ(counts.remove(slot), 0); // absent stays absent
    EXPECT_EQ(counts.remove(QStringLiteral("title")), 0);
    EXPECT_TRUE(counts.empty());
}

// No write falls outside a set: a fixed set refuses, a growable one grows
// up to its limit.
TEST(UsageBitsets, WritesStayInsideTheirSet)
{
    UsageTracker::UsageBitset universes = UsageTracker::makeBitset(65535);
    EXPECT_TRUE(UsageTracker::setBit(universes, 65534, universes.size()));
    EXPECT_FALSE(UsageTracker::setBit(universes, 65535, universes.size()));
    EXPECT_EQ(universes.size(), 65535u);
    EXPECT_EQ(universes.count(), 1u);

    UsageTracker::UsageBitset proxies = UsageTracker::makeBitset(40);
    EXPECT_FALSE(UsageTracker::setBit(proxies, 40, proxies.size()));
    EXPECT_FALSE(UsageTracker::setBit(proxies, 0xFFFFFFFFu, proxies.size()));
    EXPECT_TRUE(proxies.none());

    UsageTracker::UsageBitset grown = UsageTracker::makeBitset(1000);
    EXPECT_TRUE(UsageTracker::setBit(grown, 5000));
    EXPECT_GE(grown.size(), 5001u);
    EXPECT_TRUE(grown.test(5000));
    EXPECT_FALSE(UsageTracker::setBit(grown, UsageTracker::kMaxBitsetSize));
    EXPECT_LE(grown.size(), UsageTracker::kMaxBitsetSize);

    UsageTracker::clearBit(grown, 5000);
    UsageTracker::clearBit(grown, 0xFFFFFFFFu); // beyond the end: nothing
    EXPECT_TRUE(grown.none());
}

TEST(UsagePixtureKey, PacksAndSaturates)
{
    struct Row
    {
        qint64 index;
        qint64 container;
        quint32 key;
        qint32 indexBack;
        qint32 containerBack;
    };
    const Row rows[] = {
        {0, 0, 0x00000000u, 0, 0},
        {5, 3, 0x00000503u, 5, 3},
        {0xFFFFFE, 254, 0xFFFFFEFEu, 0xFFFFFE, 254},
        {0xFFFFFF, 255, 0xFFFFFFFFu, -1, -1},
        {0x7FFFFFFF, 100000, 0xFFFFFFFFu, -1, -1},
        {-1, -1, 0xFFFFFFFFu, -1, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.index << "/" << row.container);
        EXPECT_EQ(UsageTracker::packPixtureKey(row.index, row.container), row.key);
        EXPECT_EQ(UsageTracker::pixtureKeyIndex(row.key), row.indexBack);
        EXPECT_EQ(UsageTracker::pixtureKeyContainer(row.key), row.containerBack);
    }
}

TEST(UsageKinetUniverseIndex, FirstUniverseOfAnAddressStays)
{
    UsageTracker::KinetUniverseIndex index;
    const UniverseAddress port1{UniverseKind::Kinet, 21, 1};
    const UniverseAddress port2{UniverseKind::Kinet, 21, 2};
    EXPECT_TRUE(index.insert(100, port1));
    EXPECT_FALSE(index.insert(101, port1));
    EXPECT_TRUE(index.insert(100, port2));
    EXPECT_TRUE(index.insert(102, UniverseAddress{UniverseKind::Kinet, 22, 1}));

    const auto found = UsageTracker::findUniverseAddress(port1, index.byAddress());
    ASSERT_NE(found, index.byAddress().end());
    EXPECT_EQ(found->second, 100);

    index.eraseUniverse(100);
    EXPECT_EQ(index.byAddress().size(), 1u);
    EXPECT_EQ(index.byUniverse().size(), 1u);
    EXPECT_TRUE(index.insert(101, port1));
}

TEST(UsageFixtureSpaceTable, CountsInstancesAndKeepsTheFirstSpace)
{
    UsageTracker::FixtureSpaceTable table;
    table.addInstance(7, 3);
    table.addInstance(7, 4); // the fixture keeps space 3
    table.addInstance(8, 3);
    EXPECT_EQ(table.spaceOf(7), 3);
    EXPECT_EQ(table.instanceCount(7), 2);
    EXPECT_EQ(table.fixturesIn(3), std::set<qint32>({7, 8}));
    EXPECT_TRUE(table.fixturesIn(4).empty());

    table.removeInstance(7);
    EXPECT_EQ(table.instanceCount(7), 1);
    table.removeInstance(7);
    table.removeInstance(7); // absent: nothing
    EXPECT_EQ(table.spaceOf(7), -1);
    EXPECT_EQ(table.fixturesIn(3), std::set<qint32>({8}));
}

TEST(UsageFixtureModelIndex, ViewsFollowTheEntries)
{
    const QUuid uuidA = QUuid::fromString(QStringLiteral("{6c9a1c0e-8d5b-4c8e-9d0a-1b2c3d4e5f60}"));
    const QUuid uuidB = QUuid::fromString(QStringLiteral("{6c9a1c0e-8d5b-4c8e-9d0a-1b2c3d4e5f61}"));
    UsageTracker::FixtureModelIndex index;
    index.insert({1001, uuidA, 5, true, {}});
    index.insert({1002, uuidB, -1, false, {QStringLiteral("Gobo")}});
    EXPECT_EQ(index.findByUuid(uuidA)->libraryKey, 1001);
    EXPECT_EQ(index.findByObject(5)->uuid, uuidA);
    EXPECT_EQ(index.findByKey(1002)->objectNumber, -1);
    EXPECT_EQ(index.findByObject(-1), nullptr); // -1 is never a key

    // Entering a key again replaces its entry and its views.
    index.insert({1001, uuidB, 6, true, {}});
    EXPECT_EQ(index.findByObject(5), nullptr);
    EXPECT_EQ(index.findByUuid(uuidB)->libraryKey, 1001);
    EXPECT_TRUE(index.eraseKey(1001));
    EXPECT_EQ(index.findByUuid(uuidB), nullptr);
    EXPECT_EQ(index.findByObject(6), nullptr);
    EXPECT_FALSE(index.eraseKey(1001));
    EXPECT_EQ(index.byKey().size(), 1u);
}
