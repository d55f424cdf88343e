#include "components/lx_engine/appengine/UsageUpdates.h"

#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/tests/appengine/UsageUpdatesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace UsageUpdatesTestSupport;

namespace {

qint32 userCount(qint32 feature)
{
    return stateOf<GuiFeatureUsage>().featureUsers.count(feature);
}

Fixture makeFixture(qint32 object, quint32 number, std::vector<quint64> uids, qint32 model, quint8 dali)
{
    Fixture fixture;
    fixture.setObjectId(object);
    fixture.setNumber(number);
    for (const quint64 uid : uids)
        fixture.addRdmUid(uid);
    fixture.setFixtureModelId(model);
    fixture.setDaliColourKind(dali);
    return fixture;
}

FixtureModel makeModel(qint32 object, quint32 key, int modelClass, bool namedValues)
{
    FixtureModel model;
    model.setObjectId(object);
    model.spec().key = FixtureModelKey::fromPacked(key);
    model.spec().uuid = QUuid::createUuid();
    model.spec().modelClass = modelClass;
    if (namedValues) {
        HueTable table;
        table.id = 25;
        table.name = QStringLiteral("Deep Red");
        model.addHueTable(table);
        FixtureModelElement element;
        element.flags = FixtureModelElement::kFlagHueTable;
        element.parameters.emplace(25, Parameter());
        model.addElement(element);
    }
    return model;
}

// The set bits of a bitset: growth leaves a set larger than its content
// needs, so sets compare by the bits they hold.
std::vector<std::size_t> bitsOf(const UsageTracker::UsageBitset &bits)
{
    std::vector<std::size_t> set;
    for (auto bit = bits.find_first(); bit != UsageTracker::UsageBitset::npos; bit = bits.find_next(bit))
        set.push_back(bit);
    return set;
}

std::map<qint32, std::map<Archive::ArrayId, std::vector<std::size_t>>> membersOf(const SpaceUsage &spaces)
{
    std::map<qint32, std::map<Archive::ArrayId, std::vector<std::size_t>>> members;
    for (const auto &[space, arrays] : spaces.spaceMembers) {
        for (const auto &[array, bits] : arrays)
            members[space][array] = bitsOf(bits);
    }
    return members;
}

// The state of every record the registration pairs touch. Pools compare by
// content: a take moves the search hint, which only steers where the next
// free number is looked for.
struct TouchedRecords
{
    FixtureUsage fixtures = stateOf<FixtureUsage>();
    FixtureInstanceUsage instances = stateOf<FixtureInstanceUsage>();
    FixtureModelUsage models = stateOf<FixtureModelUsage>();
    GroupUsage groups = stateOf<GroupUsage>();
    DaliInterfaceUsage dali = stateOf<DaliInterfaceUsage>();
    SpaceUsage spaces = stateOf<SpaceUsage>();
    FixtureSamplerUsage samplers = stateOf<FixtureSamplerUsage>();
    DmxRecordingUsage recordings = stateOf<DmxRecordingUsage>();
    IoModuleUsage modules = stateOf<IoModuleUsage>();
    GuiFeatureUsage features = stateOf<GuiFeatureUsage>();

    void expectEqual(const TouchedRecords &other) const
    {
        EXPECT_EQ(fixtures.fixtureNumbers.freeBits(), other.fixtures.fixtureNumbers.freeBits());
        EXPECT_EQ(fixtures.fixtureNumbers.takenCount(), other.fixtures.fixtureNumbers.takenCount());
        EXPECT_TRUE(fixtures.fixtureNumberIndex == other.fixtures.fixtureNumberIndex);
        EXPECT_EQ(fixtures.rdmUidIndex, other.fixtures.rdmUidIndex);
        EXPECT_TRUE(instances == other.instances);
        EXPECT_TRUE(models == other.models);
        EXPECT_TRUE(groups == other.groups);
        EXPECT_TRUE(dali == other.dali);
        EXPECT_TRUE(spaces.spaceNumbers == other.spaces.spaceNumbers);
        EXPECT_EQ(spaces.layoutOfSpace, other.spaces.layoutOfSpace);
        EXPECT_EQ(membersOf(spaces), membersOf(other.spaces));
        EXPECT_TRUE(spaces.fixtureSpaces == other.spaces.fixtureSpaces);
        EXPECT_TRUE(samplers == other.samplers);
        EXPECT_TRUE(recordings == other.recordings);
        EXPECT_TRUE(modules == other.modules);
        EXPECT_TRUE(features == other.features);
    }
};

class UsageUpdatesTest : public ::testing::Test
{
protected:
    UpdateTestDatabase m_database;
};

} // namespace

TEST_F(UsageUpdatesTest, GenericUsersMapSelectsTheRecordOfTheUsedArray)
{
    struct Row
    {
        qint32 array;
        std::function<UsageTracker::UsersMap()> users;
    };
    const std::vector<Row> rows{
        {5, [] { return stateOf<GroupUsage>().users; }},
        {6, [] { return stateOf<StaticSceneUsage>().users; }},
        {12, [] { return stateOf<DaliInterfaceUsage>().users; }},
        {14, [] { return stateOf<TimelineUsage>().users; }},
        {16, [] { return stateOf<TriggerUsage>().users; }},
        {29, [] { return stateOf<TriggerScriptUsage>().users; }},
        {34, [] { return stateOf<FixtureModelUsage>().users; }},
        {40, [] { return stateOf<IoModuleUsage>().users; }},
        {41, [] { return stateOf<IoMInstanceUsage>().users; }},
        {54, [] { return stateOf<PlaybackGroupUsage>().users; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.array);
        Archive::Transaction transaction;
        UsageTracker::addUsage(row.array, 3, 2, 7);
        UsageTracker::addUsage(row.array, 3, UsageTracker::kPixtureArray, 0x107);
        const UsageTracker::UsersMap expected{{{3, 2}, {7}}, {{3, UsageTracker::kPixtureArray}, {0x107}}};
        EXPECT_EQ(row.users(), expected);
        UsageTracker::removeUsage(row.array, 3, 2, 7);
        UsageTracker::removeUsage(row.array, 3, UsageTracker::kPixtureArray, 0x107);
        EXPECT_TRUE(row.users().empty());
    }
}

TEST_F(UsageUpdatesTest, GenericUsersMapIgnoresOtherArraysAndNoObject)
{
    Archive::Transaction transaction;
    UsageTracker::addUsage(34, -1, 2, 7);
    UsageTracker::addUsage(34, 5, 2, -1);
    UsageTracker::addUsage(3, 5, 2, 7);
    UsageTracker::removeUsage(3, 5, 2, 7);
    UsageTracker::removeUsage(5, 9, 2, 7); // absent key
    EXPECT_FALSE(joinedTransaction<FixtureModelUsage>());
    EXPECT_FALSE(joinedTransaction<FixtureUsage>());
    EXPECT_TRUE(stateOf<GroupUsage>().users.empty());

    // A user entered twice is entered once, and one removal takes it out.
    UsageTracker::addUsage(34, 5, 2, 7);
    UsageTracker::addUsage(34, 5, 2, 7);
    UsageTracker::removeUsage(34, 5, 2, 7);
    EXPECT_TRUE(stateOf<FixtureModelUsage>().users.empty());
}

TEST_F(UsageUpdatesTest, EachAddThenRemoveLeavesTheRecordsAsTheyWere)
{
    RemoteDevice device;
    device.setController(3);
    m_database.addObject(device, 8);
    m_database.addObject(makeModel(4, 77, 9, true), 4);

    // Objects already registered that share keys with the ones below: the
    // removals must leave their entries alone.
    const QUuid sharedUuid = QUuid::createUuid();
    {
        Archive::Transaction transaction;
        UsageTracker::addFixture(makeFixture(1, 5, {100}, 4, 0));
        UsageTracker::addFixtureInstance(10, 1, 20, 30);
        UsageTracker::addFixtureModelGroup(11, 77);
        UsageTracker::addDaliInterfaceAssignment(1, 19, 3, 0);
        UsageTracker::addLayout(30, 20, false);
        UsageTracker::addSpace(21, 20, 40);
        UsageTracker::addDmxRecording(1, sharedUuid);
        UsageTracker::addIoModule(1, QUuid::createUuid());
        transaction.commit();
    }

    struct Row
    {
        const char *name;
        std::function<void()> add;
        std::function<void()> remove;
    };
    const Fixture duplicate = makeFixture(2, 5, {100, 200}, 4, 0);
    const Fixture fresh = makeFixture(3, 6, {300}, -1, 255);
    const FixtureModel named = makeModel(5, 78, 0, true);
    const std::vector<Row> rows{
        {"fixture with shared number and UID", [&] { UsageTracker::addFixture(duplicate); },
         [&] { UsageTracker::removeFixture(duplicate); }},
        {"plain fixture", [&] { UsageTracker::addFixture(fresh); }, [&] { UsageTracker::removeFixture(fresh); }},
        {"instance beside another", [] { UsageTracker::addFixtureInstance(12, 1, 20, 30); },
         [] { UsageTracker::removeFixtureInstance(12, 1, 20); }},
        {"instance of a new fixture and space", [] { UsageTracker::addFixtureInstance(13, 2, 22, 31); },
         [] { UsageTracker::removeFixtureInstance(13, 2, 22); }},
        {"fixture model", [&] { UsageTracker::addFixtureModel(named); },
         [&] { UsageTracker::removeFixtureModel(named); }},
        {"second group of a model", [] { UsageTracker::addFixtureModelGroup(14, 77); },
         [] { UsageTracker::removeFixtureModelGroup(14, 77); }},
        {"group of an absent model", [] { UsageTracker::addFixtureModelGroup(15, 99); },
         [] { UsageTracker::removeFixtureModelGroup(15, 99); }},
        {"DALI interface on a device port", [] { UsageTracker::addDaliInterfaceAssignment(2, 20, 8, 1); },
         [] { UsageTracker::removeDaliInterfaceAssignment(2); }},
        {"layout", [] { UsageTracker::addLayout(32, 23, false); },
         [] { UsageTracker::removeLayout(32, 23, false); }},
        {"space with sampler", [] { UsageTracker::addSpace(24, 20, 41); },
         [] { UsageTracker::removeSpace(24, 20, 41); }},
        {"recording with a taken UUID", [&] { UsageTracker::addDmxRecording(2, sharedUuid); },
         [&] { UsageTracker::removeDmxRecording(2, sharedUuid); }},
        {"pixel-controller module", [] { UsageTracker::addIoModule(2, UsageTracker::kPixelControllerModuleUuid); },
         [] { UsageTracker::removeIoModule(2, UsageTracker::kPixelControllerModuleUuid); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Archive::Transaction transaction;
        const TouchedRecords before;
        row.add();
        row.remove();
        before.expectEqual(TouchedRecords());
    }
}

TEST_F(UsageUpdatesTest, FixtureRegistration)
{
    Archive::Transaction transaction;
    UsageTracker::addFixture(makeFixture(7, 12, {0xA1, 0xA2}, 4, 0));
    UsageTracker::addFixture(makeFixture(8, 13, {}, -1, Fixture::kNotDali));
    const FixtureUsage fixtures = stateOf<FixtureUsage>();
    EXPECT_FALSE(fixtures.fixtureNumbers.isFree(12));
    ASSERT_NE(fixtures.fixtureNumberIndex.findFirst(12), nullptr);
    EXPECT_EQ(*fixtures.fixtureNumberIndex.findFirst(12), 7);
    EXPECT_EQ(fixtures.rdmUidIndex, (std::map<quint64, qint32>{{0xA1, 7}, {0xA2, 7}}));
    EXPECT_EQ(stateOf<FixtureModelUsage>().users, (UsageTracker::UsersMap{{{4, 2}, {7}}}));
    // DALI byte 0 is a DALI fixture; 255 is none.
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kDali), 1);

    // A number beyond the pool is refused and not entered.
    UsageTracker::addFixture(makeFixture(9, UsageTracker::kNumberPoolCapacity, {}, -1, Fixture::kNotDali));
    EXPECT_EQ(stateOf<FixtureUsage>().fixtureNumberIndex.findSecond(9), nullptr);
}

TEST_F(UsageUpdatesTest, InstancesFollowLayoutsSpacesAndFixtures)
{
    Archive::Transaction transaction;
    UsageTracker::addFixtureInstance(70000, 1, 5, 2); // beyond the 60,000 bits made at first
    UsageTracker::addFixtureInstance(3, 1, 5, 2);
    UsageTracker::addFixtureInstance(4, 1, 6, -1);
    FixtureInstanceUsage instances = stateOf<FixtureInstanceUsage>();
    EXPECT_EQ(instances.instancesByFixture[1], (UsageTracker::ObjectNumberSet{3, 4, 70000}));
    ASSERT_TRUE(instances.instancesByLayout.contains(2));
    EXPECT_TRUE(instances.instancesByLayout[2].test(70000));
    EXPECT_EQ(instances.instancesByLayout.size(), 1u);
    SpaceUsage spaces = stateOf<SpaceUsage>();
    EXPECT_TRUE(spaces.spaceMembers[5][4].test(3));
    EXPECT_EQ(spaces.fixtureSpaces.spaceOf(1), 5);
    EXPECT_EQ(spaces.fixtureSpaces.instanceCount(1), 3);

    // The layout bit goes even when the caller no longer knows the layout.
    UsageTracker::removeFixtureInstance(70000, 1, 5);
    UsageTracker::removeFixtureInstance(3, 1, 5);
    instances = stateOf<FixtureInstanceUsage>();
    EXPECT_TRUE(instances.instancesByLayout.empty());
    EXPECT_EQ(instances.instancesByFixture[1], (UsageTracker::ObjectNumberSet{4}));
    EXPECT_EQ(stateOf<SpaceUsage>().fixtureSpaces.instanceCount(1), 1);
}

TEST_F(UsageUpdatesTest, ModelGroupsCountKeysWhateverTheNumberOfGroups)
{
    m_database.addObject(makeModel(4, 77, 9, false), 4);
    m_database.addObject(makeModel(6, 88, 3, false), 6);
    Archive::Transaction transaction;
    UsageTracker::addFixtureModel(*Archive::getObjectInContext<FixtureModel>(4));
    UsageTracker::addFixtureModel(*Archive::getObjectInContext<FixtureModel>(6));
    UsageTracker::addFixtureModelGroup(20, 77);
    UsageTracker::addFixtureModelGroup(21, 77);
    UsageTracker::addFixtureModelGroup(22, 88);
    GroupUsage groups = stateOf<GroupUsage>();
    EXPECT_EQ(groups.groupModels[77], std::make_pair(20, 9));
    EXPECT_EQ(groups.groupModels[88], std::make_pair(22, 3));
    EXPECT_EQ(groups.modelGroupCountOfType9, 1);
    EXPECT_EQ(groups.modelGroupCount, 1);

    // The group the entry names goes first: the entry moves to the other.
    UsageTracker::removeFixtureModelGroup(20, 77);
    groups = stateOf<GroupUsage>();
    EXPECT_EQ(groups.groupModels[77], std::make_pair(21, 9));
    EXPECT_EQ(groups.modelGroupCountOfType9, 1);

    UsageTracker::removeFixtureModelGroup(21, 77);
    UsageTracker::removeFixtureModelGroup(21, 77); // again: nothing
    groups = stateOf<GroupUsage>();
    EXPECT_FALSE(groups.groupModels.contains(77));
    EXPECT_EQ(groups.modelGroupCountOfType9, 0);
    EXPECT_EQ(groups.modelGroupCount, 1);
}

TEST_F(UsageUpdatesTest, ModelNamesMergeWhileValidAndInvalidateOnRemoval)
{
    FixtureModelUsage::ModelNames names{{QStringLiteral("a"), 1}, {QStringLiteral("DEEP RED"), 3},
                                        {QStringLiteral("z"), 7}};
    UsageTracker::mergeModelNames(names, {QStringLiteral("Deep Red"), QStringLiteral("Amber")}, 5);
    const FixtureModelUsage::ModelNames expected{{QStringLiteral("a"), 1},
                                                 {QStringLiteral("DEEP RED"), 3},
                                                 {QStringLiteral("Amber"), 5},
                                                 {QStringLiteral("z"), 7}};
    EXPECT_EQ(names, expected);

    Archive::Transaction transaction;
    UsageTracker::editRecord<FixtureModelUsage>()->modelNamesValid = true;
    const FixtureModel model = makeModel(5, 78, 0, true);
    UsageTracker::addFixtureModel(model);
    FixtureModelUsage models = stateOf<FixtureModelUsage>();
    EXPECT_EQ(models.modelNames, (FixtureModelUsage::ModelNames{{QStringLiteral("Deep Red"), 5}}));
    ASSERT_NE(models.modelIndex.findByKey(78), nullptr);
    EXPECT_FALSE(models.modelIndex.findByKey(78)->namedValuesEmpty);
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kNamedValues), 1);

    UsageTracker::removeFixtureModel(78);
    models = stateOf<FixtureModelUsage>();
    EXPECT_FALSE(models.modelNamesValid);
    EXPECT_TRUE(models.modelNames.empty());
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kNamedValues), 0);
}

TEST_F(UsageUpdatesTest, DaliAssignmentsCountPerController)
{
    RemoteDevice attached;
    attached.setController(3);
    m_database.addObject(attached, 8);
    m_database.addObject(RemoteDevice(), 9); // no controller

    Archive::Transaction transaction;
    UsageTracker::addDaliInterfaceAssignment(1, 19, 3, 0);
    UsageTracker::addDaliInterfaceAssignment(2, 20, 8, 2);
    UsageTracker::addDaliInterfaceAssignment(2, 19, 5, 0); // assigned already
    UsageTracker::addDaliInterfaceAssignment(3, 20, 9, 0);
    UsageTracker::addDaliInterfaceAssignment(4, 20, 50, 0); // device that cannot be read
    UsageTracker::addDaliInterfaceAssignment(-1, 19, 3, 0);
    DaliInterfaceUsage dali = stateOf<DaliInterfaceUsage>();
    EXPECT_EQ(dali.daliInterfacesPerController, (std::map<qint32, qint32>{{3, 2}}));
    EXPECT_EQ(dali.interfaceAssignments.size(), 4u);
    EXPECT_EQ(dali.interfaceAssignments[2], (UsageTracker::UserReference{20, 8, 2}));

    UsageTracker::removeDaliInterfaceAssignment(1);
    UsageTracker::removeDaliInterfaceAssignment(2);
    UsageTracker::removeDaliInterfaceAssignment(2);
    dali = stateOf<DaliInterfaceUsage>();
    EXPECT_TRUE(dali.daliInterfacesPerController.empty());
    EXPECT_EQ(dali.interfaceAssignments.size(), 2u);
}

TEST_F(UsageUpdatesTest, LayoutsOfControllersCountNothing)
{
    Archive::Transaction transaction;
    UsageTracker::addLayout(4, 9, true);
    EXPECT_FALSE(joinedTransaction<SpaceUsage>());
    EXPECT_FALSE(joinedTransaction<GuiFeatureUsage>());

    UsageTracker::addLayout(5, 9, false);
    EXPECT_EQ(stateOf<SpaceUsage>().layoutOfSpace, (std::map<qint32, qint32>{{9, 5}}));
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kLayouts), 1);
    EXPECT_EQ(stateOf<GuiFeatureUsage>().featureEnablers.count(UsageTracker::GuiFeatureNumber::kScene), 1);
    // Another layout's removal leaves the space's entry alone.
    UsageTracker::removeLayout(6, 9, false);
    EXPECT_EQ(stateOf<SpaceUsage>().layoutOfSpace, (std::map<qint32, qint32>{{9, 5}}));
}

TEST_F(UsageUpdatesTest, RebuildRegistrationSteps)
{
    Archive::Transaction transaction;
    UsageTracker::registerLayouts({{3, 1, 10, false, {50, 51}}, {4, 4, 11, false, {50}}, {5, 2, -1, true, {}}});
    EXPECT_EQ(UsageTracker::takeNextLayoutNumber(), 5);
    EXPECT_EQ(UsageTracker::takeNextLayoutNumber(), 6);
    const LayoutUsage layouts = stateOf<LayoutUsage>();
    EXPECT_EQ(layouts.layoutUsers.at(50), Archive::ObjectRef(23, 3, 0)); // first owner stays
    EXPECT_EQ(layouts.layoutUsers.at(51), Archive::ObjectRef(23, 3, 0));
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kLayouts), 2);

    UsageTracker::registerDaliInterfaces({});
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 1);
    UsageTracker::registerDaliInterfaces({3, 9});
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 10);
    EXPECT_EQ(userCount(UsageTracker::GuiFeatureNumber::kDali), 2);

    UsageTracker::editRecord<TagUsage>()->tagNumbersByTagSet.emplace(7, NumberPool(UsageTracker::kNumberPoolCapacity));
    UsageTracker::registerTag(40, 7, 3, 0b1000101); // Sunday... days 0, 2 and 6
    UsageTracker::registerTag(41, 8, 3);            // tag set without a pool
    TagUsage tags = stateOf<TagUsage>();
    EXPECT_EQ(tags.tagSetOfTag, (std::map<qint32, qint32>{{40, 7}, {41, 8}}));
    EXPECT_FALSE(tags.tagNumbersByTagSet.at(7).isFree(3));
    EXPECT_FALSE(tags.tagNumbersByTagSet.contains(8));
    EXPECT_EQ(tags.weekdayTags, (std::array<qint32, 7>{40, -1, 40, -1, -1, -1, 40}));
    EXPECT_TRUE(tags.taggedObjects.contains(41) && tags.tagBitsetsA.contains(41) && tags.tagBitsetsB.contains(41));

    UsageTracker::UsageBitset sceneTags(64);
    sceneTags.set(40);
    UsageTracker::registerScene(12, 3, sceneTags);
    tags = stateOf<TagUsage>();
    EXPECT_TRUE(tags.taggedObjects[40][48].test(12));
    EXPECT_TRUE(stateOf<SceneUsage>().sceneBitsets.contains(12));
    EXPECT_TRUE(stateOf<SpaceUsage>().spaceMembers[3][48].test(12));
}

// The largest user number a project can hold leaves the counter at the
// largest qint32: a take then answers "none" instead of running past it.
TEST_F(UsageUpdatesTest, CounterAtTheTopOfTheRangeAnswersNone)
{
    Archive::Transaction transaction;
    UsageTracker::registerDaliInterfaces({0xFFFFFFFEu});
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 0);
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 0);
    UsageTracker::registerDaliInterfaces({0x7FFFFFFDu});
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 0x7FFFFFFE);
    EXPECT_EQ(UsageTracker::takeNextDaliInterfaceNumber(), 0);
}

TEST_F(UsageUpdatesTest, CountersAndWritesNeedATransaction)
{
    {
        Archive::Transaction transaction;
        EXPECT_EQ(UsageTracker::takeNextFontNumber(), 1);
        EXPECT_EQ(UsageTracker::takeNextFontNumber(), 2);
        EXPECT_EQ(UsageTracker::takeNextInterfaceNumber(), 1);
        EXPECT_EQ(UsageTracker::takeNextInterfaceFontNumber(), 1);
        EXPECT_EQ(UsageTracker::takeNextMediaClipNumber(), 1);
        EXPECT_EQ(UsageTracker::takeNextPixelMatrixNumber(), 1);
        EXPECT_EQ(UsageTracker::takeNextTriggerScriptNumber(), 1);
    }
    // Rolled back with the transaction.
    EXPECT_EQ(archiveErrorOf([] { UsageTracker::takeNextFontNumber(); }), 14);
    EXPECT_EQ(archiveErrorOf([] { UsageTracker::addUsage(5, 1, 2, 3); }), 14);
    EXPECT_EQ(archiveErrorOf([] { UsageTracker::addSpace(1, 2, -1); }), 14);
}
