#include "components/lx_engine/appengine/UsageQueries.h"

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/tests/appengine/UsageProjectTestDatabase.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "components/lx_engine/third_party_devices/advatek/DeviceConfig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace UsageTracker;

namespace {

using Set = ObjectNumberSet;
using Db = UsageProjectTestDatabase;

// Nothing recorded: the handle shows an empty instance that no record owns.
// (Each shared library holds its own copy of the empty instance, so the
// address is not compared.)
template <class T>
bool isSharedEmpty(const UsageHandle<T> &handle)
{
    return !handle.isFound() && handle->empty();
}

} // namespace

// ---- Generic users maps ----

TEST(UsageQueries, UsersOfReadsTheRecordOfTheReferencedArray)
{
    Db db;
    commitEdit([] {
        editRecord<GroupUsage>()->users[{3, 16}] = {1, 2};
        editRecord<GroupUsage>()->users[{3, 18}] = {5};
        editRecord<TimelineUsage>()->users[{3, 16}] = {7};
        editRecord<PlaybackGroupUsage>()->users[{4, 14}] = {9};
        editRecord<IoMInstanceUsage>()->users[{2, 17}] = {4};
    });
    struct Row
    {
        qint32 array, object, userArray;
        Set expected;
    };
    const std::vector<Row> rows{
        {5, 3, 16, {1, 2}}, {5, 3, 18, {5}}, {14, 3, 16, {7}}, {54, 4, 14, {9}}, {41, 2, 17, {4}},
        {5, 3, 17, {}},     // absent user array
        {5, 4, 16, {}},     // absent object
        {7, 3, 16, {}},     // media clips keep no users map
        {-1, -1, -1, {}},   // hostile: no array, no object
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.array << "/" << row.object << "/" << row.userArray);
        const UsageHandle<Set> users = usersOf(row.array, row.object, row.userArray);
        EXPECT_EQ(*users, row.expected);
        if (row.expected.empty()) {
            EXPECT_TRUE(isSharedEmpty(users));
        }
    }

    EXPECT_TRUE(hasUsers(5, 3));
    EXPECT_FALSE(hasUsers(5, 2));
    EXPECT_TRUE(hasUsers(41, 2));
    // Playback groups are never answered by hasUsers, and arrays without a
    // users map have none.
    EXPECT_FALSE(hasUsers(54, 4));
    EXPECT_FALSE(hasUsers(7, 3));
}

TEST(UsageQueries, PendingEditsAreSeenExceptByCommittedQueries)
{
    Db db;
    Archive::Transaction transaction;
    editRecord<GroupUsage>()->users[{1, 16}] = {8};
    editRecord<PlaybackGroupUsage>()->users[{1, 16}] = {8};
    editRecord<RemoteDeviceUsage>()->devicesByController[2] = {6};
    editRecord<RemoteDeviceUsage>()->touchDevicesByInterface[2] = {6};
    editRecord<ThirdPartyDeviceUsage>()->devicesByController[2] = {6};
    editRecord<UniverseUsage>()->kind128Universes[1] = {3};
    editRecord<GroupUsage>()->modelGroupCount = 1;
    editRecord<GroupUsage>()->modelGroupCountOfType9 = 1;
    editRecord<UniverseUsage>()->kind256Universes[1] = {4};

    EXPECT_EQ(*usersOf(5, 1, 16), Set{8});
    EXPECT_EQ(*interfaceConfigurationRemoteDevices(2), Set{6});
    EXPECT_TRUE(isRemoteDeviceOfInterfaceConfiguration(2, 6));
    // Read committed: the caller's own pending edits are not seen.
    EXPECT_TRUE(usersOf(54, 1, 16)->empty());
    EXPECT_TRUE(remoteDeviceUsers(2)->empty());
    EXPECT_EQ(remoteDeviceCount(2), 0);
    EXPECT_TRUE(thirdPartyDeviceUsers(2)->empty());
    EXPECT_FALSE(hasYoxDmxUniverses());
    EXPECT_FALSE(hasModelGroups());
    EXPECT_FALSE(hasModelGroupsOfKind9());
    EXPECT_FALSE(hasYoxSpiUniverses());
    transaction.commit();

    EXPECT_EQ(*usersOf(54, 1, 16), Set{8});
    EXPECT_EQ(remoteDeviceCount(2), 1);
    EXPECT_TRUE(hasYoxDmxUniverses());
    EXPECT_TRUE(hasModelGroups());
    EXPECT_TRUE(hasModelGroupsOfKind9());
    EXPECT_TRUE(hasYoxSpiUniverses());
}

TEST(UsageQueries, WithoutRecordsQueriesAnswerNothingRecorded)
{
    UsageTestDatabase db(false);
    EXPECT_TRUE(isSharedEmpty(usersOf(5, 1, 16)));
    EXPECT_FALSE(hasUsers(5, 1));
    EXPECT_TRUE(isSharedEmpty(controllerCompositions(1)));
    EXPECT_TRUE(isSharedEmpty(fontTimelines(1)));
    EXPECT_TRUE(isSharedEmpty(textSlotCounts()));
    EXPECT_TRUE(fixtureModelNames().empty());
    EXPECT_TRUE(triggersByArray(1, 16).empty());
    EXPECT_EQ(daliInterfaceHost(1), (UserReference{-1, -1, -1}));
    EXPECT_EQ(irSlotUser(1, 1), std::make_pair(-1, 0));
    EXPECT_EQ(fixtureModelGroup(1), -1);
    EXPECT_FALSE(canAddIoMInstance(1));
    EXPECT_TRUE(isKind5TargetUnused(1, 1));
    EXPECT_TRUE(mediaClipsOfOutputTarget(1).empty());
    EXPECT_EQ(bitsOf(spacesInSpace(1, {SpaceWalk::AllDescendants, true})), std::set<quint32>{1});
}

TEST(UsageQueries, HandleKeepsTheStateItWasTakenFrom)
{
    Db db;
    commitEdit([] { editRecord<UniverseUsage>()->universesByOwner[1] = {10, 11}; });
    const UsageHandle<Set> before = universeUsers(1);
    // A later commit replaces the record; the handle still shows (and keeps
    // alive) the set it was given.
    commitEdit([] { editRecord<UniverseUsage>()->universesByOwner.erase(1); });
    EXPECT_EQ(*before, (Set{10, 11}));
    EXPECT_TRUE(isSharedEmpty(universeUsers(1)));
}

// ---- Objects that refer to or belong to an object ----

TEST(UsageQueries, OwnerAndReferenceQueriesAnswerFromTheirMembers)
{
    Db db;
    commitEdit([] {
        editRecord<CompositionUsage>()->compositionsByController[1] = {4, 5};
        editRecord<AdjustmentUsage>()->adjustmentsByComposition[4] = {8};
        editRecord<RemoteDeviceUsage>()->devicesByController[1] = {2, 3};
        editRecord<RemoteDeviceUsage>()->deviceTypeUsers[{115, 17}] = {6};
        editRecord<InterfaceControlUsage>()->pageLinks[7] = {1, 2, 3};
        editRecord<ThirdPartyDeviceUsage>()->devicesByController[1] = {9};
    });
    struct Row
    {
        const char *name;
        std::function<UsageHandle<Set>()> query;
        Set expected;
    };
    const std::vector<Row> rows{
        {"compositions", [] { return controllerCompositions(1); }, {4, 5}},
        {"no compositions", [] { return controllerCompositions(2); }, {}},
        {"adjustments", [] { return compositionAdjustments(4); }, {8}},
        {"remote devices", [] { return remoteDeviceUsers(1); }, {2, 3}},
        {"device type users", [] { return remoteDeviceTypeUsers(115, 17); }, {6}},
        {"device type, other array", [] { return remoteDeviceTypeUsers(115, 16); }, {}},
        {"pages", [] { return pageSwitcherPages(7); }, {1, 2, 3}},
        {"third-party devices", [] { return thirdPartyDeviceUsers(1); }, {9}},
        {"no owner", [] { return remoteDeviceUsers(-1); }, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(*row.query(), row.expected);
    }
    EXPECT_EQ(pageSwitcherPageCount(7), 3);
    EXPECT_EQ(pageSwitcherPageCount(8), 0);
    EXPECT_EQ(remoteDeviceCount(1), 2);
}

TEST(UsageQueries, BitsetQueriesAnswerByReferenceOrSharedEmpty)
{
    Db db;
    const quint32 pixture = packPixtureKey(12, 3);
    commitEdit([pixture] {
        editRecord<FixtureInstanceUsage>()->instancesByLayout[2] = bitsetWith({5, 6}, 60000);
        editRecord<PixtureGroupUsage>()->pixtureGroupsByContainer[3] = bitsetWith({1});
        editRecord<PixtureGroupUsage>()->pixtureGroupsByPixture[pixture] = bitsetWith({1, 4});
    });
    EXPECT_EQ(bitsOf(*fixtureInstanceUsers(2)), (std::set<quint32>{5, 6}));
    EXPECT_EQ(fixtureInstanceUsers(2)->size(), 60000u);
    EXPECT_EQ(bitsOf(*pixtureGroupsOf(3)), std::set<quint32>{1});
    EXPECT_EQ(bitsOf(*groupsOfPixture(pixture)), (std::set<quint32>{1, 4}));
    EXPECT_TRUE(isSharedEmpty(fixtureInstanceUsers(3)));
    EXPECT_TRUE(isSharedEmpty(pixtureGroupsOf(4)));
    EXPECT_TRUE(isSharedEmpty(groupsOfPixture(packPixtureKey(12, 4))));
}

TEST(UsageQueries, TimelineElementQueries)
{
    Db db;
    const quint64 target = 0x0500070000000000ull;
    commitEdit([target] {
        const auto copy = editRecord<TimelineUsage>();
        copy->elementsByLink[1] = {{10, {0, 2}}};
        copy->customPresetElements[2] = {{10, {1}}};
        copy->daliSceneElements[3] = {{11, {0}}};
        copy->dmxRecordingElements[4] = {{12, {3}}};
        copy->fontElements[5] = {{13, {4}}};
        copy->mediaClipElements[6] = {{14, {5}}};
        copy->staticSceneElements[7] = {{15, {6}}};
        copy->elementsByTarget[target] = {{10, {0}}, {11, {2, 3}}};
        copy->kind5TargetCounts[10].add(7);
    });
    struct Row
    {
        const char *name;
        std::function<UsageHandle<ElementsByTimeline>()> query;
        ElementsByTimeline expected;
    };
    const std::vector<Row> rows{
        {"link", [] { return linkedTimelineElements(1); }, {{10, {0, 2}}}},
        {"custom preset", [] { return customPresetTimelines(2); }, {{10, {1}}}},
        {"DALI scene", [] { return daliSceneTimelines(3); }, {{11, {0}}}},
        {"DMX recording", [] { return dmxRecordingTimelines(4); }, {{12, {3}}}},
        {"font", [] { return fontTimelines(5); }, {{13, {4}}}},
        {"media clip", [] { return mediaClipTimelines(6); }, {{14, {5}}}},
        {"static scene", [] { return staticSceneTimelines(7); }, {{15, {6}}}},
        {"target", [target] { return targetTimelines(target); }, {{10, {0}}, {11, {2, 3}}}},
        {"absent link", [] { return linkedTimelineElements(2); }, {}},
        {"absent target", [target] { return targetTimelines(target + 1); }, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(*row.query(), row.expected);
    }
    EXPECT_EQ(*targetTimelineElements(target, 11), (Set{2, 3}));
    EXPECT_TRUE(isSharedEmpty(targetTimelineElements(target, 12)));
    EXPECT_TRUE(isSharedEmpty(targetTimelineElements(target + 1, 11)));

    EXPECT_TRUE(isFontUsedByTimelines(5));
    EXPECT_FALSE(isFontUsedByTimelines(6));
    struct Referenced
    {
        qint32 array, object;
        bool expected;
    };
    for (const Referenced &row : std::vector<Referenced>{
             {6, 7, true}, {7, 6, true}, {10, 2, true}, {55, 4, true}, {6, 6, false}, {8, 6, false}, {14, 6, false}}) {
        SCOPED_TRACE(testing::Message() << row.array << "/" << row.object);
        EXPECT_EQ(isReferencedByTimelines(row.array, row.object), row.expected);
    }
    EXPECT_FALSE(isKind5TargetUnused(10, 7));
    EXPECT_TRUE(isKind5TargetUnused(10, 8));
    EXPECT_TRUE(isKind5TargetUnused(11, 7)); // no entry for the timeline
}

// ---- Whole containers ----

TEST(UsageQueries, WholeContainersAndModelNames)
{
    Db db;
    commitEdit([] {
        editRecord<TextSlotUsage>()->textSlotCounts.add(QStringLiteral("Title"));
        editRecord<PixelMatrixUsage>()->pixelMatrixReferences.add(4);
        editRecord<TimelineUsage>()->kind5TargetCounts[3].add(9);
        const auto models = editRecord<FixtureModelUsage>();
        models->modelIndex.insert({100, QUuid(), 7, false, {QStringLiteral("Warm"), QStringLiteral("cool")}});
        models->modelIndex.insert({101, QUuid(), 8, false, {QStringLiteral("WARM"), QStringLiteral("Amber")}});
    });
    EXPECT_EQ(textSlotCounts()->count(QStringLiteral("Title")), 1);
    EXPECT_EQ(pixelMatrixReferences()->count(4), 1);
    EXPECT_EQ(kind5TargetCounts()->at(3).count(9), 1);

    // Invalid names are built for the caller; the shared record stays as
    // it was, so readers on other threads never write into it.
    const FixtureModelUsage::ModelNames names = fixtureModelNames();
    ASSERT_EQ(names.size(), 3u); // "WARM" is "Warm" without regard to case
    std::set<QString> texts;
    for (const auto &[name, level] : names) {
        texts.insert(name);
        EXPECT_EQ(level, 5);
    }
    EXPECT_EQ(texts, (std::set<QString>{QStringLiteral("Warm"), QStringLiteral("cool"), QStringLiteral("Amber")}));
    EXPECT_FALSE(record<FixtureModelUsage>()->modelNamesValid);
    EXPECT_TRUE(record<FixtureModelUsage>()->modelNames.empty());

    // A valid list is the record's own.
    commitEdit([] {
        const auto models = editRecord<FixtureModelUsage>();
        models->modelNames = {{QStringLiteral("Kept"), 2}};
        models->modelNamesValid = true;
    });
    EXPECT_EQ(fixtureModelNames(), (FixtureModelUsage::ModelNames{{QStringLiteral("Kept"), 2}}));

    EXPECT_EQ(*fixtureModelElements(8), (std::set<QString>{QStringLiteral("WARM"), QStringLiteral("Amber")}));
    EXPECT_TRUE(isSharedEmpty(fixtureModelElements(9)));
    EXPECT_TRUE(isSharedEmpty(fixtureModelElements(-1)));
}

// ---- Copies ----

TEST(UsageQueries, CopiesAreOwnedByTheCaller)
{
    Db db;
    commitEdit([] {
        const auto triggers = editRecord<TriggerUsage>();
        triggers->triggersByController[-4] = {1};
        triggers->triggersByController[2] = {3};
        triggers->actionsByController[2] = {5, 6};
        triggers->triggersByConditionController[2] = {7};
        editRecord<TimelineUsage>()->timelinesByTimeSource[4] = bitsetWith({9}, 1000);
        const auto controls = editRecord<InterfaceControlUsage>();
        controls->duzirireByKey[{1, QStringLiteral("Go")}] = {11};
        controls->duzirireByKey[{1, QStringLiteral("go")}] = {12};
        controls->duzirireByKey[{2, QStringLiteral("Go")}] = {13};
    });
    EXPECT_EQ(triggersByArray(-4, 16), Set{1});
    EXPECT_EQ(triggersByArray(2, 16), Set{3});
    EXPECT_EQ(triggersByArray(2, 18), (Set{5, 6}));
    EXPECT_TRUE(triggersByArray(2, 17).empty());
    EXPECT_TRUE(triggersByArray(3, 16).empty());
    EXPECT_EQ(triggersOfConditionController(2), Set{7});
    EXPECT_TRUE(triggersOfConditionController(3).empty());

    EXPECT_EQ(bitsOf(timelinesOfTimeSource(4)), std::set<quint32>{9});
    EXPECT_EQ(timelinesOfTimeSource(4).size(), 1000u);
    EXPECT_EQ(timelinesOfTimeSource(5).size(), 0u);

    EXPECT_EQ(duzirireNamed(1, QStringLiteral("Go")), Set{11});
    EXPECT_EQ(duzirireNamed(1, QStringLiteral("go")), Set{12});
    EXPECT_TRUE(duzirireNamed(1, QStringLiteral("GO")).empty());
    const std::map<QString, Set> expected{{QStringLiteral("Go"), {11}}, {QStringLiteral("go"), {12}}};
    EXPECT_EQ(controlNamesOfInterface(1), expected);
    EXPECT_TRUE(controlNamesOfInterface(3).empty());
}

// ---- Single values ----

TEST(UsageQueries, SingleValuesAndTheirNothingRecordedAnswers)
{
    Db db;
    commitEdit([] {
        editRecord<DaliInterfaceUsage>()->interfaceAssignments[1] = {20, 4, 2};
        editRecord<DaliInterfaceUsage>()->daliInterfacesPerController[3] = 2;
        editRecord<LayoutUsage>()->layoutUsers[5] = Archive::ObjectRef(23, 6, 0);
        editRecord<GroupUsage>()->groupModels[77] = {8, 9};
        const auto folders = editRecord<ObjectFolderUsage>();
        folders->customPresetFolders[1] = 11;
        folders->dmxRecordingFolders[2] = 12;
        folders->mediaClipFolders[3] = 13;
        folders->staticSceneFolders[4] = 14;
        const auto controls = editRecord<InterfaceControlUsage>();
        controls->interfaceOfObject[6] = 2;
        controls->irSlotIndex.insert({40, 3}, {2, 17});
        const auto features = editRecord<GuiFeatureUsage>();
        features->featureEnablers.add(51);
        features->featureUsers.add(22);
        editRecord<DmxRecordingUsage>()->recordingsByUuid[QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)] = 3;
        editRecord<SpaceUsage>()->fixtureSpaces.addInstance(9, 4);
    });

    EXPECT_EQ(daliInterfaceHost(1), (UserReference{20, 4, 2}));
    EXPECT_EQ(daliInterfaceHost(2), (UserReference{-1, -1, -1}));
    EXPECT_EQ(daliInterfaceCount(3), 2);
    EXPECT_EQ(daliInterfaceCount(4), 0);
    EXPECT_EQ(layoutUser(5), Archive::ObjectRef(23, 6, 0));
    const Archive::ObjectRef none = layoutUser(6);
    EXPECT_EQ(qint32(none.arrayId()), -1);
    EXPECT_EQ(qint32(none.objectId()), -1);
    EXPECT_EQ(none.databaseId(), -1);
    EXPECT_EQ(fixtureModelGroup(77), 8);
    EXPECT_EQ(fixtureModelGroup(78), -1);

    struct Row
    {
        const char *name;
        std::function<qint32(qint32)> query;
        qint32 key, expected;
    };
    for (const Row &row : std::vector<Row>{
             {"custom preset", customPresetFolder, 1, 11},
             {"DMX recording", dmxRecordingFolder, 2, 12},
             {"media clip", mediaClipFolder, 3, 13},
             {"static scene", staticSceneFolder, 4, 14},
             {"custom preset, absent", customPresetFolder, 2, -1},
             {"static scene, absent", staticSceneFolder, -1, -1},
             {"font", interfaceOfObject, 6, 2},
             {"font, absent", interfaceOfObject, 7, -1},
             {"space of fixture", spaceOfFixture, 9, 4},
             {"space of fixture, absent", spaceOfFixture, 8, -1},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.query(row.key), row.expected);
    }

    EXPECT_EQ(irSlotUser(2, 17), std::make_pair(40, 3));
    EXPECT_EQ(irSlotUser(2, 18), std::make_pair(-1, 0)); // not (-1, -1)
    EXPECT_EQ(irSlotUser(3, 17), std::make_pair(-1, 0));

    EXPECT_TRUE(isGuiFeatureEnabled(51));
    EXPECT_FALSE(isGuiFeatureUsed(51));
    EXPECT_TRUE(isGuiFeatureUsed(22));
    EXPECT_FALSE(isGuiFeatureEnabled(22));
    EXPECT_TRUE(hasDmxRecording(QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)));
    EXPECT_FALSE(hasDmxRecording(QUuid()));
    EXPECT_FALSE(hasModelGroupsOfKind9());
    EXPECT_FALSE(hasYoxSpiUniverses());
}

TEST(UsageQueries, CanAddIoMInstanceNeedsAPoolWithAFreeNumber)
{
    Db db;
    commitEdit([] {
        const auto copy = editRecord<IoMInstanceUsage>();
        copy->instanceNumbersByModule.emplace(1, NumberPool(IoMInstanceUsage::kInstancePoolCapacity));
        NumberPool full(IoMInstanceUsage::kInstancePoolCapacity);
        for (quint32 number = 1; number <= 256; ++number)
            full.take(number, false);
        copy->instanceNumbersByModule.emplace(2, full);
    });
    EXPECT_TRUE(canAddIoMInstance(1));
    EXPECT_FALSE(canAddIoMInstance(2)); // 1 to 256 taken
    EXPECT_FALSE(canAddIoMInstance(3)); // no pool yet
}

// ---- Spaces and layouts ----

namespace {

// Spaces 1 (top, layout 30) > 2 > 3 (flagged) > 4; 1 > 5 > 6; space 7 at
// the top without a layout; space 8 whose parent 99 does not exist; spaces
// 10 and 11 each other's parent.
struct SpaceTree
{
    SpaceTree()
    {
        Archive::Transaction transaction;
        const auto addSpace = [](qint32 id, qint32 parent, quint8 flag = 0) {
            const auto space = Db::add(Archive::ObjectId(id), Archive::ObjectPtr<Space>::make());
            space->setLocation(SpaceLocation(parent, {}));
            space->setFlag(flag);
        };
        addSpace(1, -1);
        addSpace(2, 1);
        addSpace(3, 2, 1);
        addSpace(4, 3);
        addSpace(5, 1);
        addSpace(6, 5);
        addSpace(7, -1);
        addSpace(8, 99);
        addSpace(10, 11);
        addSpace(11, 10);
        const auto instance = Db::add(20, Archive::ObjectPtr<FixtureInstance>::make());
        instance->setLocation(SpaceLocation(6, {}));
        const auto usage = editRecord<SpaceUsage>();
        usage->layoutOfSpace[1] = 30;
        usage->layoutOfSpace[10] = 31;
        const auto member = [&](qint32 parent, std::initializer_list<std::size_t> children) {
            usage->spaceMembers[parent][45] = bitsetWith(children);
        };
        member(1, {2, 5});
        member(2, {3});
        member(3, {4});
        member(5, {6});
        member(10, {11});
        member(11, {10});
        usage->fixtureSpaces.addInstance(100, 1);
        usage->fixtureSpaces.addInstance(101, 2);
        usage->fixtureSpaces.addInstance(102, 4);
        usage->fixtureSpaces.addInstance(103, 6);
        transaction.commit();
    }
};

} // namespace

TEST(UsageQueries, LayoutOfSpaceFollowsTheParentChain)
{
    Db db;
    SpaceTree tree;
    struct Row
    {
        qint32 space, expected;
    };
    for (const Row &row : std::vector<Row>{
             {1, 30}, {4, 30}, {6, 30},
             {7, -1},  // top-level space of no layout
             {8, -1},  // the chain reaches a space that does not exist
             {10, -1}, // a looping chain ends
             {42, -1}, // no such space
             {-1, -1},
         }) {
        SCOPED_TRACE(row.space);
        EXPECT_EQ(layoutOfSpace(row.space), row.expected);
    }
    EXPECT_EQ(layoutOfFixtureInstance(20), 30);
    EXPECT_EQ(layoutOfFixtureInstance(21), -1);
    EXPECT_EQ(layoutOfPlanItem(SpaceLocation(5, {})), 30);
}

TEST(UsageQueries, SpacesAndFixturesInSpaceByMode)
{
    Db db;
    SpaceTree tree;
    struct Row
    {
        qint32 space;
        SpaceWalk mode;
        bool includeItself;
        std::set<quint32> spaces;
    };
    for (const Row &row : std::vector<Row>{
             {1, SpaceWalk::DirectChildren, false, {2, 5}},
             {1, SpaceWalk::DirectChildren, true, {1, 2, 5}},
             {1, SpaceWalk::AllDescendants, false, {2, 3, 4, 5, 6}},
             {1, SpaceWalk::SkipFlaggedSpaces, false, {2, 5, 6}},
             {2, SpaceWalk::SkipFlaggedSpaces, true, {2}},
             {10, SpaceWalk::AllDescendants, false, {10, 11}}, // a loop ends
             {-1, SpaceWalk::AllDescendants, true, {}},
         }) {
        SCOPED_TRACE(testing::Message() << row.space << " mode " << int(row.mode) << " " << row.includeItself);
        const UsageBitset spaces = spacesInSpace(row.space, {row.mode, row.includeItself});
        EXPECT_EQ(bitsOf(spaces), row.spaces);
        EXPECT_EQ(spaces.size(), kSpaceBitsetSize);
    }

    EXPECT_EQ(bitsOf(fixturesInSpace(1, SpaceWalk::DirectChildren)), std::set<quint32>{100});
    EXPECT_EQ(bitsOf(fixturesInSpace(1, SpaceWalk::AllDescendants)), (std::set<quint32>{100, 101, 102, 103}));
    EXPECT_EQ(bitsOf(fixturesInSpace(1, SpaceWalk::SkipFlaggedSpaces)), (std::set<quint32>{100, 101, 103}));
    EXPECT_EQ(fixturesInSpace(1, SpaceWalk::DirectChildren).size(), kFixtureBitsetSize);
}

TEST(UsageQueries, CollectFixtureInstanceUsersNeverWritesPastTheCallersSet)
{
    Db db;
    commitEdit([] {
        editRecord<FixtureInstanceUsage>()->instancesByFixture[1] = {2, 9, 12};
        editRecord<FixtureInstanceUsage>()->instancesByFixture[3] = {4};
    });
    UsageBitset bits = makeBitset(10);
    collectFixtureInstanceUsers(1, bits);
    EXPECT_EQ(bits.size(), 10u); // 12 is skipped, the set is not grown
    EXPECT_EQ(bitsOf(bits), (std::set<quint32>{2, 9}));

    UsageBitset all = makeBitset(60000);
    collectFixtureInstanceUsersOfSet(bitsetWith({1, 2, 3}), all);
    EXPECT_EQ(bitsOf(all), (std::set<quint32>{2, 4, 9, 12}));
}

// ---- Project objects walked by the queries ----

TEST(UsageQueries, InterfaceConfigurationsAndFontsOfAController)
{
    Db db;
    {
        Archive::Transaction transaction;
        const auto controller = Db::add(1, Archive::ObjectPtr<Controller>::make());
        controller->setType(3);
        controller->setInterfaceConfigurationId(5);
        const auto station = Db::add(2, Archive::ObjectPtr<RemoteDevice>::make(RDKey{116, 1}));
        station->setInterfaceConfiguration(6);
        const auto unset = Db::add(3, Archive::ObjectPtr<RemoteDevice>::make(RDKey{116, 2}));
        unset->setInterfaceConfiguration(-1);
        Db::add(4, Archive::ObjectPtr<RemoteDevice>::make(RDKey{101, 1})); // not a touch device
        const auto first = Db::add(5, Archive::ObjectPtr<InterfaceConfiguration>::make());
        first->setFont(0, 40);
        first->setFont(3, 41);
        const auto second = Db::add(6, Archive::ObjectPtr<InterfaceConfiguration>::make());
        second->setFont(1, 40);
        editRecord<RemoteDeviceUsage>()->devicesByController[1] = {2, 3, 4, 8}; // 8 does not exist
        transaction.commit();
    }
    EXPECT_EQ(controllerInterfaceConfigurations(1), (std::set<qint32>{5, 6}));
    EXPECT_EQ(controllerInterfaceFonts(1), (std::set<qint32>{40, 41}));
    EXPECT_TRUE(controllerInterfaceConfigurations(2).empty());
}

TEST(UsageQueries, PassThroughBusWalks)
{
    Db db;
    {
        Archive::Transaction transaction;
        Db::add(1, Archive::ObjectPtr<Controller>::make());
        Db::add(2, Archive::ObjectPtr<Controller>::make())->setExtraFlag(7, true);
        Db::add(3, Archive::ObjectPtr<Controller>::make())->setExtraFlag(7, true);
        Db::add(4, Archive::ObjectPtr<EdmxPassThroughBus>::make())->addOutputUniverse(20);
        Db::add(7, Archive::ObjectPtr<EdmxPassThroughBus>::make())->addOutputUniverse(20);
        transaction.commit();
    }
    EXPECT_EQ(controllerOfPassThroughBus(7), 2); // the first by object number
    EXPECT_EQ(controllerOfPassThroughBus(8), -1);
    EXPECT_EQ(controllerOfPassThroughBus(-1), -1);
    EXPECT_EQ(controllerOfPassThroughBus(Controller::kExtraFlagCount), -1);
    EXPECT_EQ(passThroughBusOfUniverse(20), 4);
    EXPECT_EQ(passThroughBusOfUniverse(21), -1);
}

TEST(UsageQueries, MediaClipsOfAnOutputTargetCarryTheirFlags)
{
    Db db;
    commitEdit([] {
        auto &counts = editRecord<TimelineUsage>()->mediaClipOutputCounts;
        counts[1][5] = {2, 0};
        counts[2][5] = {0, 1};
        counts[3][5] = {1, 1};
        counts[4][6] = {1, 1};
    });
    const std::set<std::pair<qint32, quint8>> expected{{1, 2}, {2, 1}, {3, 3}};
    EXPECT_EQ(mediaClipsOfOutputTarget(5), expected);
    EXPECT_TRUE(mediaClipsOfOutputTarget(7).empty());
}

TEST(UsageQueries, FirstUnmappedUniverseSkipsMappedOnes)
{
    Db db;
    {
        Archive::Transaction transaction;
        const auto recording = Db::add(1, Archive::ObjectPtr<DmxRecording>::make());
        recording->setUniverses(bitsetWith({0, 1}, 16));
        recording->setOutputTarget(0, 10);
        const auto addresses = editRecord<UniverseUsage>();
        addresses->universesByAddress[{1, UniverseAddress{UniverseKind::ArtNet, 0, 0}}] = 10;
        addresses->universesByAddress[{1, UniverseAddress{UniverseKind::ArtNet, 1, 0}}] = 11;
        addresses->universesByAddress[{1, UniverseAddress{UniverseKind::Sacn, 1, 0}}] = 12;
        addresses->universesByAddress[{2, UniverseAddress{UniverseKind::Sacn, 1, 0}}] = 13;
        transaction.commit();
    }
    struct Row
    {
        qint32 owner;
        quint16 kind;
        qint32 expected;
    };
    for (const Row &row : std::vector<Row>{{-1, 0, 11},
                                           {1, UniverseKind::Sacn, 12},
                                           {2, 0, 13},
                                           {2, UniverseKind::ArtNet, -1},
                                           {3, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << row.owner << "/" << row.kind);
        EXPECT_EQ(firstUnmappedUniverse(1, row.owner, row.kind), row.expected);
    }
    EXPECT_EQ(firstUnmappedUniverse(2, -1, 0), -1); // no such recording
}

TEST(UsageQueries, MissingPortUniversesOfAnAdvatekDevice)
{
    Db db;
    const auto addDevice = [](qint32 id, ThirdPartyDevices::HardwareType type, Advatek::DataSource source,
                              bool expanded) {
        const auto device = Db::add(Archive::ObjectId(id),
                                    Archive::ObjectPtr<ThirdPartyDevice>::make(ThirdPartyDeviceKey{type, 1}));
        device->setControllerId(1);
        Advatek::DeviceConfig *config = device->config().advatekConfig();
        config->setDataSource(source);
        config->setExpandedMode(expanded);
        for (quint8 port = 0; port < config->portCount(); ++port) {
            config->setPixelCount(port, 170); // one universe of RGB pixels
            config->setStartUniverse(port, quint16(4 + port));
        }
    };
    {
        Archive::Transaction transaction;
        addDevice(1, ThirdPartyDevices::HardwareType::ADVATEK_A4S_MK3, Advatek::DataSource::Sacn, false);
        addDevice(2, ThirdPartyDevices::HardwareType::ADVATEK_A4S_MK3, Advatek::DataSource::AuxIn, false);
        addDevice(3, ThirdPartyDevices::HardwareType::ADVATEK_A4S_MK3, Advatek::DataSource::ArtNet, true);
        Db::add(4, Archive::ObjectPtr<ThirdPartyDevice>::make(
                       ThirdPartyDeviceKey{ThirdPartyDevices::HardwareType::UNKNOWN, 1}));
        Db::add(20, Archive::ObjectPtr<Universe>::make(1, UniverseAddress{UniverseKind::Sacn, 5, 0}));
        Db::add(21, Archive::ObjectPtr<Universe>::make(1, UniverseAddress{UniverseKind::ArtNet, 6, 0}));
        editRecord<UniverseUsage>()->universesByOwner[1] = {20, 21};
        transaction.commit();
    }
    using Ports = std::vector<PortUniverses>;
    // sACN: universe 5 of the controller is missing from every port's set;
    // the Art-Net universe 6 removes nothing.
    EXPECT_EQ(missingPortUniverses(1), (Ports{{16, {4}}, {16, {}}, {16, {6}}, {16, {7}}}));
    // Another data source: kind 0 and empty sets, one per port.
    EXPECT_EQ(missingPortUniverses(2), (Ports(4, {0, {}})));
    // Expanded mode doubles the ports; Art-Net universe 6 is covered.
    const Ports expanded = missingPortUniverses(3);
    ASSERT_EQ(expanded.size(), 8u);
    EXPECT_EQ(expanded[1], (PortUniverses{4, {5}}));
    EXPECT_EQ(expanded[2], (PortUniverses{4, {}}));
    // No Advatek configuration, or no device.
    EXPECT_TRUE(missingPortUniverses(4).empty());
    EXPECT_TRUE(missingPortUniverses(5).empty());
}

// ---- Threads ----

// Three reader threads query while this (the GUI) thread commits edits of
// the same records. Each commit leaves every record in a state the readers
// can check on its own: owner 1's universes are {n, n + 1000}, and the
// model index has n + 1 entries. The outcome does not depend on timing.
TEST(UsageQueries, ReadersOnOtherThreadsWhileTheGuiThreadCommits)
{
    Db db;
    constexpr int kCommits = 200;
    constexpr int kMaxReads = 20000;
    std::atomic<bool> done{false};
    std::atomic<int> faults{0};

    const auto reader = [&] {
        for (int read = 0; read < kMaxReads && !done.load(); ++read) {
            const UsageHandle<Set> universes = universeUsers(1);
            if (!universes->empty()) {
                const quint32 first = *universes->begin();
                if (universes->size() != 2 || *universes->rbegin() != first + 1000)
                    ++faults;
            }
            const FixtureModelUsage::ModelNames names = fixtureModelNames();
            for (const auto &[name, level] : names) {
                if (level != 5 || !name.startsWith(QLatin1String("Model ")))
                    ++faults;
            }
            const UsageHandle<ElementsByTimeline> elements = fontTimelines(3);
            for (const auto &[timeline, indexes] : *elements) {
                if (indexes.size() != 1 || *indexes.begin() != quint32(timeline))
                    ++faults;
            }
            if (interfaceConfigurationRemoteDevices(2)->size() > 1)
                ++faults;
        }
    };

    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i)
        readers.emplace_back(reader);
    for (int n = 0; n < kCommits; ++n) {
        Archive::Transaction transaction;
        editRecord<UniverseUsage>()->universesByOwner[1] = {quint32(n), quint32(n + 1000)};
        const auto models = editRecord<FixtureModelUsage>();
        models->modelIndex.insert({n, QUuid(), n, false, {QStringLiteral("Model %1").arg(n)}});
        models->modelNamesValid = false;
        editRecord<TimelineUsage>()->fontElements[3] = {{n, {quint32(n)}}};
        editRecord<RemoteDeviceUsage>()->touchDevicesByInterface[2] = {quint32(n % 10)};
        transaction.commit();
    }
    done = true;
    for (std::thread &thread : readers)
        thread.join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(*universeUsers(1), (Set{quint32(kCommits - 1), quint32(kCommits - 1 + 1000)}));
    EXPECT_EQ(fixtureModelNames().size(), std::size_t(kCommits));
}
