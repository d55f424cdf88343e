// The usage records: their fresh state and their clone, which the database
// uses for every writable copy and must copy every member deeply.

#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/FunctionUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/MediaClipUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"

#include <gtest/gtest.h>

#include <QtCore/QUuid>

#include <map>
#include <memory>
#include <type_traits>

namespace {

using namespace UsageTracker;

// Each fill changes a container in place for seed 2 after seed 1, so an
// edit of a clone that shared storage with its source would show in the
// source.
void fill(ObjectNumberSet &set, int seed) { set.insert(quint32(seed)); }
void fill(UsersMap &users, int seed) { users[{1, 14}].insert(quint32(seed)); }
void fill(ObjectsByOwner &objects, int seed) { objects[1].insert(quint32(seed)); }
void fill(NumberPool &pool, int seed) { pool.take(quint32(seed) + 10, true); }
void fill(NumberPoolsByOwner &pools, int seed) { fill(pools.try_emplace(1, 100u).first->second, seed); }
void fill(TwoWayNumberIndex &index, int seed) { index.insert(seed, quint32(100 + seed)); }
void fill(SerialIndex &index, int seed) { index[NodeKey(quint8(5), QStringLiteral("A1"))] = {seed, seed}; }
void fill(UsageBitset &bits, int seed) { setBit(bits, std::size_t(seed)); }
void fill(qint32 &value, int seed) { value = 10 + seed; }
template <class Key>
void fill(ReferenceCounts<Key> &counts, int seed)
{
    for (int n = 0; n < seed; ++n)
        counts.add(Key());
}
template <class Key, class Value>
void fill(std::map<Key, Value> &map, int seed)
{
    if constexpr (std::is_arithmetic_v<Value>)
        map[Key()] = Value(seed);
    else
        fill(map[Key()], seed);
}
template <class Key>
void fill(std::map<Key, std::pair<qint32, qint32>> &map, int seed) { map[Key()] = {seed, seed}; }

void populate(CompositionUsage &r, int s) { fill(r.compositionNumbersByController, s); fill(r.compositionsByController, s); }
void populate(AdjustmentUsage &r, int s) { fill(r.adjustmentNumbersByComposition, s); fill(r.adjustmentsByComposition, s); }
void populate(ControllerUsage &r, int s)
{
    fill(r.controllerNumbers, s);
    fill(r.busNumbersByController, s);
    fill(r.controllerNumberIndex, s);
    fill(r.serialIndex, s);
    r.usedChannelCache[1] = {s, s == 2};
    fill(r.controllersByInterfaceConfiguration, s);
    fill(r.layoutOwners, s);
    fill(r.proxyControllerSet, s);
    fill(r.proxyIndex, s);
}
void populate(DaliInterfaceUsage &r, int s)
{
    fill(r.nextDaliInterfaceNumber, s);
    fill(r.users, s);
    r.interfaceAssignments[1] = {19, s, 0};
    fill(r.daliInterfacesPerController, s);
}
void populate(DmxRecordingUsage &r, int s) { r.recordingsByUuid[QUuid()] = s; }
void populate(FixtureUsage &r, int s) { fill(r.fixtureNumbers, s); fill(r.fixtureNumberIndex, s); fill(r.rdmUidIndex, s); }
void populate(FixtureInstanceUsage &r, int s) { fill(r.instancesByFixture, s); fill(r.instancesByLayout, s); }
void populate(PixtureUsage &r, int s) { fill(r.pixtureNumbersByContainer, s); fill(r.pixtureNumberIndexes, s); }
void populate(FixtureModelUsage &r, int s)
{
    fill(r.users, s);
    FixtureModelIndex::Entry entry;
    entry.libraryKey = 1;
    entry.namedValueNames.insert(QString::number(s));
    r.modelIndex.insert(entry);
    r.modelNamesValid = true;
    r.modelNames.emplace_back(QString::number(s), 5);
}
void populate(FontUsage &r, int s) { fill(r.nextFontNumber, s); }
void populate(FunctionUsage &r, int s) { fill(r.freeFunctionNumbers, s); fill(r.libraryFunctionMap, s); }
void populate(GroupUsage &r, int s)
{
    fill(r.groupNumbers, s);
    fill(r.groupModels, s);
    fill(r.modelGroupCount, s);
    fill(r.modelGroupCountOfType9, s);
    fill(r.users, s);
}
void populate(GuiFeatureUsage &r, int s) { fill(r.featureEnablers, s); fill(r.featureUsers, s); }
void populate(InterfaceControlUsage &r, int s)
{
    fill(r.nextInterfaceNumber, s);
    fill(r.nextInterfaceFontNumber, s);
    fill(r.pageNumbersByInterface, s);
    fill(r.switcherNumbersByOwner, s);
    fill(r.pageLinks, s);
    fill(r.interfaceOfObject, s);
    r.duzirireByKey[{1, QStringLiteral("Fader")}].insert(quint32(s));
    r.irSlotIndex.insert({s, 1}, {3, s});
}
void populate(IoMInstanceUsage &r, int s) { fill(r.instanceNumbersByModule, s); fill(r.users, s); }
void populate(IoModuleUsage &r, int s) { fill(r.users, s); r.modulesByUuid[QUuid()] = s; }
void populate(KinetPowerSupplyUsage &r, int s)
{
    fill(r.supplyNumbers, s);
    fill(r.suppliesByNumber, s);
    fill(r.suppliesByAddress, s);
    r.kinetUniverseIndex.insert(s, UniverseAddress{UniverseKind::Kinet, 3, quint16(s)});
}
void populate(LayoutUsage &r, int s) { fill(r.nextLayoutNumber, s); r.layoutUsers[1] = Archive::ObjectRef(23, quint32(s)); }
void populate(MediaClipUsage &r, int s) { fill(r.nextMediaClipNumber, s); }
void populate(ObjectFolderUsage &r, int s)
{
    fill(r.customPresetFolders, s);
    fill(r.dmxRecordingFolders, s);
    fill(r.mediaClipFolders, s);
    fill(r.staticSceneFolders, s);
}
void populate(PixelMatrixUsage &r, int s) { fill(r.nextPixelMatrixNumber, s); fill(r.pixelMatrixReferences, s); }
void populate(RemoteDeviceUsage &r, int s)
{
    fill(r.devicesByController, s);
    fill(r.devicesBySetting, s);
    fill(r.deviceNumberIndex, s);
    fill(r.serialIndex, s);
    fill(r.deviceTypeUsers, s);
    fill(r.touchDevicesByInterface, s);
}
void populate(StaticSceneUsage &r, int s) { fill(r.staticSceneNumbers, s); fill(r.users, s); }
void populate(TextSlotUsage &r, int s) { fill(r.textSlotCounts, s); }
void populate(TimelineUsage &r, int s)
{
    fill(r.timelineNumbers, s);
    fill(r.elementsByTarget, s);
    fill(r.elementsByLink, s);
    fill(r.customPresetElements, s);
    fill(r.daliSceneElements, s);
    fill(r.dmxRecordingElements, s);
    fill(r.fontElements, s);
    fill(r.mediaClipElements, s);
    fill(r.staticSceneElements, s);
    r.mediaClipOutputCounts[1][2] = {s, s};
    fill(r.kind5TargetCounts, s);
    fill(r.users, s);
    fill(r.sceneOfTimeline, s);
    fill(r.timelinesByTimeSource, s);
}
void populate(TriggerUsage &r, int s)
{
    fill(r.triggerNumbers, s);
    fill(r.users, s);
    fill(r.triggersByController, s);
    fill(r.triggersByConditionController, s);
    fill(r.actionsByController, s);
}
void populate(TriggerScriptUsage &r, int s) { fill(r.nextTriggerScriptNumber, s); fill(r.users, s); }
void populate(UniverseUsage &r, int s)
{
    fill(r.universesByOwner, s);
    r.universesByAddress[{1, UniverseAddress{UniverseKind::ArtNet, 7, 0}}] = s;
    fill(r.universesByUnicastAddress, s);
    fill(r.usedUniverseNumbers, s);
    fill(r.kind64Universes, s);
    fill(r.kind512Universes, s);
    fill(r.kind128Universes, s);
    fill(r.kind256Universes, s);
    fill(r.kind32UniverseByOwner, s);
}
void populate(PixtureGroupUsage &r, int s)
{
    fill(r.pixtureGroupNumbersByContainer, s);
    fill(r.pixtureGroupsByContainer, s);
    fill(r.pixtureGroupsByPixture, s);
}
void populate(SpaceUsage &r, int s)
{
    fill(r.spaceNumbers, s);
    fill(r.layoutOfSpace, s);
    fill(r.spaceMembers, s);
    r.fixtureSpaces.addInstance(1, 4);
}
void populate(TagUsage &r, int s)
{
    fill(r.tagSetNumbers, s);
    fill(r.tagNumbersByTagSet, s);
    fill(r.tagSetTypeCounts, s);
    fill(r.tagSetOfTag, s);
    fill(r.taggedObjects, s);
    fill(r.tagBitsetsA, s);
    r.weekdayTags[std::size_t(s)] = 8;
    fill(r.tagBitsetsB, s);
}
void populate(SceneUsage &r, int s) { fill(r.sceneNumbers, s); fill(r.sceneNumberIndex, s); fill(r.sceneBitsets, s); }
void populate(StationUsage &r, int s) { fill(r.stationNumbers, s); fill(r.stationNumberIndex, s); }
void populate(PlaybackGroupUsage &r, int s) { fill(r.playbackGroupNumbers, s); fill(r.users, s); }
void populate(FixtureSamplerUsage &r, int s) { fill(r.samplerUsers, s); }
void populate(ThirdPartyDeviceUsage &r, int s)
{
    fill(r.devicesByController, s);
    fill(r.deviceNumberIndex, s);
    fill(r.serialIndex, s);
}

template <class T>
class UsageRecord : public ::testing::Test
{
};

using AllRecords = ::testing::Types<AdjustmentUsage, CompositionUsage, ControllerUsage, DaliInterfaceUsage, DmxRecordingUsage, FixtureInstanceUsage, FixtureModelUsage, FixtureSamplerUsage, FixtureUsage, FontUsage, FunctionUsage, GroupUsage, GuiFeatureUsage, InterfaceControlUsage, IoMInstanceUsage, IoModuleUsage, KinetPowerSupplyUsage, LayoutUsage, MediaClipUsage, ObjectFolderUsage, PixelMatrixUsage, PixtureGroupUsage, PixtureUsage, PlaybackGroupUsage, RemoteDeviceUsage, SceneUsage, SpaceUsage, StaticSceneUsage, StationUsage, TagUsage, TextSlotUsage, ThirdPartyDeviceUsage, TimelineUsage, TriggerScriptUsage, TriggerUsage, UniverseUsage>;
TYPED_TEST_SUITE(UsageRecord, AllRecords);

} // namespace

TYPED_TEST(UsageRecord, ClonesDeeply)
{
    TypeParam source;
    populate(source, 1);
    ASSERT_FALSE(source == TypeParam()) << "the fill is not seen by the comparison";
    source.setObjectId(TypeParam::kKind);
    const TypeParam before = source;

    const std::unique_ptr<Archive::ObjectBase> cloned = source.clone();
    auto *copy = dynamic_cast<TypeParam *>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_TRUE(*copy == source);

    populate(*copy, 2);
    EXPECT_FALSE(*copy == source);
    EXPECT_TRUE(source == before);
    // The records register no type of their own and are never stored.
    EXPECT_EQ(copy->typeId(), Archive::ObjectBase::kTypeCode);
}

TEST(UsageRecordFreshState, PoolsCountersAndSlots)
{
    EXPECT_EQ(FixtureUsage().objectId(), Archive::kNoObject);

    struct Row
    {
        const char *name;
        NumberPool pool;
        qint32 size;
    };
    const Row pools[] = {
        {"fixtures", FixtureUsage().fixtureNumbers, 100000},
        {"stations", StationUsage().stationNumbers, 201},
        {"controllers", ControllerUsage().controllerNumbers, 100000},
        {"tag sets", TagUsage().tagSetNumbers, 100000},
    };
    for (const Row &row : pools) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.pool.size(), row.size);
        EXPECT_EQ(row.pool.takenCount(), 1);
        EXPECT_EQ(row.pool.searchHint(), 0);
        EXPECT_FALSE(row.pool.isFree(0));
        EXPECT_TRUE(row.pool.isFree(quint32(row.size) - 1));
    }
    EXPECT_EQ(IoMInstanceUsage::kInstancePoolCapacity, 257u);
    EXPECT_EQ(PixtureUsage::kContainerPoolCapacity, 512001u);

    const InterfaceControlUsage interfaces;
    EXPECT_EQ(interfaces.nextInterfaceNumber, 1);
    EXPECT_EQ(interfaces.nextInterfaceFontNumber, 1);
    EXPECT_EQ(LayoutUsage().nextLayoutNumber, 1);
    EXPECT_FALSE(FixtureModelUsage().modelNamesValid);
    EXPECT_EQ(GroupUsage().modelGroupCount, 0);
    for (qint32 tag : TagUsage().weekdayTags)
        EXPECT_EQ(tag, -1);
    const ControllerUsage controllers;
    EXPECT_EQ(controllers.proxyControllerSet.size(), 40u);
    EXPECT_TRUE(controllers.proxyControllerSet.none());
    const FunctionUsage functions;
    EXPECT_EQ(functions.freeFunctionNumbers.size(), 128u);
    EXPECT_TRUE(functions.freeFunctionNumbers.none());
}

// Model names are a cache: a clone copies them only while they are valid.
TEST(UsageRecordFreshState, InvalidModelNamesAreNotCloned)
{
    FixtureModelUsage source;
    source.modelNames.emplace_back(QStringLiteral("Spot"), 5);
    const auto cloned = source.clone();
    EXPECT_TRUE(static_cast<const FixtureModelUsage &>(*cloned).modelNames.empty());
    source.modelNamesValid = true;
    const auto valid = source.clone();
    EXPECT_EQ(static_cast<const FixtureModelUsage &>(*valid).modelNames, source.modelNames);
}

TEST(UsageRecordFreshState, TriggerControllerReferencesEntered)
{
    for (qint32 reference : {0, 5, -4, -8, -100})
        EXPECT_TRUE(TriggerUsage::isIndexedControllerReference(reference)) << reference;
    for (qint32 reference : {-1, -2, -3, -5, -6, -7})
        EXPECT_FALSE(TriggerUsage::isIndexedControllerReference(reference)) << reference;
}
