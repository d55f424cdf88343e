#include "components/lx_engine/appengine/UsageIndexPrimitives.h"

#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "zephon_core/archive/ArchiveException.h"

#include <gtest/gtest.h>

namespace {
using UsageTracker::SerialEntry;

const Archive::ObjectRef kRemoteDevices(UsageTracker::kUsageArray, RemoteDeviceUsage::kKind);
const Archive::ObjectRef kThirdPartyDevices(UsageTracker::kUsageArray, ThirdPartyDeviceUsage::kKind);

QString text(const char *value)
{
    return QString::fromLatin1(value);
}
} // namespace

TEST(UsageSerialIndex, LookupMatchesTypeAlternativeAndExactSerial)
{
    UsageTestDatabase db;
    {
        Archive::Transaction transaction;
        auto devices = UsageTracker::editRecord<RemoteDeviceUsage>();
        devices->serialIndex[NodeKey(quint8(5), text("A1"))] = {12, 3};
        devices->serialIndex[NodeKey(quint8(5), text("A2"))] = {13, 3};
        transaction.commit();
    }
    struct Row
    {
        const char *name;
        NodeKey::TypeVariant type;
        const char *serial;
        SerialEntry expected;
    };
    const Row rows[] = {
        {"same key", quint8(5), "A1", {12, 3}},
        {"other alternative, same code", ThirdPartyDevices::HardwareType(5), "A1", {-1, -1}},
        {"serial differs in case", quint8(5), "a1", {-1, -1}},
        {"other type code", quint8(6), "A1", {-1, -1}},
        {"prefix of a serial", quint8(5), "A", {-1, -1}},
        {"empty serial", quint8(5), "", {-1, -1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(UsageTracker::lookupSerialIndex<RemoteDeviceUsage>(kRemoteDevices, row.type, text(row.serial)),
                  row.expected);
    }
    // The lookup sees the calling thread's pending edits.
    Archive::Transaction transaction;
    UsageTracker::editRecord<RemoteDeviceUsage>()->serialIndex.clear();
    EXPECT_EQ(UsageTracker::lookupSerialIndex<RemoteDeviceUsage>(kRemoteDevices, quint8(5), text("A1")),
              SerialEntry(-1, -1));
}

TEST(UsageSerialIndex, PurgeByObjectAndReplication)
{
    UsageTestDatabase db;
    const auto fill = [] {
        auto devices = UsageTracker::editRecord<ThirdPartyDeviceUsage>();
        const auto type = ThirdPartyDevices::HardwareType(3);
        devices->serialIndex = {{NodeKey(type, text("M1")), {12, 3}},
                                {NodeKey(type, text("M2")), {12, 4}},
                                {NodeKey(type, text("M3")), {13, 3}}};
    };
    const auto remaining = [] {
        std::vector<SerialEntry> entries;
        for (const auto &[key, entry] : UsageTracker::record<ThirdPartyDeviceUsage>()->serialIndex)
            entries.push_back(entry);
        return entries;
    };
    {
        Archive::Transaction transaction;
        fill();
        UsageTracker::purgeSerialIndex<ThirdPartyDeviceUsage>(kThirdPartyDevices, 12, -1);
        EXPECT_EQ(remaining(), std::vector<SerialEntry>({{13, 3}}));
    }
    {
        Archive::Transaction transaction;
        fill();
        UsageTracker::purgeSerialIndex<ThirdPartyDeviceUsage>(kThirdPartyDevices, 12, 3);
        EXPECT_EQ(remaining(), std::vector<SerialEntry>({{12, 4}, {13, 3}}));
    }
    // The purge edits: without a transaction the database refuses.
    try {
        UsageTracker::purgeSerialIndex<ThirdPartyDeviceUsage>(kThirdPartyDevices, 12, -1);
        ADD_FAILURE() << "no error";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), 14);
    }
}

TEST(UsageSetMap, AddAndRemoveKeepNoEmptyKey)
{
    UsageTracker::SetMap map;
    UsageTracker::updateSetEntry(map, 4, 7, true);
    UsageTracker::updateSetEntry(map, 4, 7, true);
    EXPECT_EQ(map, UsageTracker::SetMap({{4, {7}}}));
    UsageTracker::updateSetEntry(map, 4, 8, true);
    UsageTracker::updateSetEntry(map, 4, 9, false); // absent number
    UsageTracker::updateSetEntry(map, 4, 7, false);
    EXPECT_EQ(map, UsageTracker::SetMap({{4, {8}}}));
    UsageTracker::updateSetEntry(map, 5, 9, false); // absent key: not made
    UsageTracker::updateSetEntry(map, 4, 8, false);
    EXPECT_TRUE(map.empty());
}

TEST(UsageNumberIndex, StepsByUserNumberAndWraps)
{
    UsageTracker::TwoWayNumberIndex index;
    index.insert(10, 3);
    index.insert(11, 1);
    index.insert(12, 2);
    struct Row
    {
        qint32 from;
        qint32 next;
        qint32 previous;
    };
    for (const Row &row : {Row{11, 12, 10}, Row{12, 10, 11}, Row{10, 11, 12}, Row{-1, 11, 10}, Row{99, -1, -1}}) {
        SCOPED_TRACE(row.from);
        EXPECT_EQ(UsageTracker::nextByUserNumber(row.from, index), row.next);
        EXPECT_EQ(UsageTracker::previousByUserNumber(row.from, index), row.previous);
    }
    UsageTracker::TwoWayNumberIndex single;
    single.insert(7, 40);
    EXPECT_EQ(UsageTracker::nextByUserNumber(7, single), 7);
    EXPECT_EQ(UsageTracker::previousByUserNumber(7, single), 7);
    const UsageTracker::TwoWayNumberIndex empty;
    EXPECT_EQ(UsageTracker::nextByUserNumber(-1, empty), -1);
    EXPECT_EQ(UsageTracker::previousByUserNumber(-1, empty), -1);
}

TEST(UsageUniverseAddress, ExactLookupComparesWhatTheKindUses)
{
    const std::map<UniverseAddress, qint32> view{
        {UniverseAddress{UniverseKind::Dmx, 0x00010005, 0}, 1},
        {UniverseAddress{UniverseKind::Kinet, 9, 2}, 2},
        {UniverseAddress{UniverseKind::WukDmx, 70000, 0}, 3},
    };
    struct Row
    {
        const char *name;
        UniverseAddress key;
        qint32 expected;
    };
    const Row rows[] = {
        {"kind 1: upper 16 bits of the first value ignored", {UniverseKind::Dmx, 0x7FFF0005, 9}, 1},
        {"kind 8: second value counts", {UniverseKind::Kinet, 9, 3}, -1},
        {"kind 8: both values equal", {UniverseKind::Kinet, 9, 2}, 2},
        {"kind 64: second value ignored", {UniverseKind::WukDmx, 70000, 5}, 3},
        {"kind 64: the full first value counts", {UniverseKind::WukDmx, 70000 & 0xFFFF, 0}, -1},
        {"kind absent", {UniverseKind::Sacn, 5, 0}, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto found = UsageTracker::findUniverseAddress(row.key, view);
        EXPECT_EQ(found == view.end() ? -1 : found->second, row.expected);
    }
}
