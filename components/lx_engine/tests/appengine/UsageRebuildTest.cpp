#include "UsageRebuildProject.h"

#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/UsageLookups.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/IoModule.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/PixtureGroup.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerCondition.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace UsageTracker;

namespace {

Fixture fixtureNumbered(quint32 number)
{
    Fixture fixture;
    fixture.setUserObjectId(UserObjectId(number, QStringLiteral("F%1").arg(number)));
    return fixture;
}

Group groupNumbered(qint32 number)
{
    Group group;
    group.setNumber(number);
    return group;
}

Space spaceIn(quint32 number, qint32 parent)
{
    Space space;
    space.setIdentity(UserObjectId(number, QStringLiteral("S%1").arg(number)));
    space.setLocation(SpaceLocation(parent, QPointF()));
    return space;
}

IoModule moduleWithUuid(const QUuid &uuid)
{
    IoModule module;
    IoMPackage package = module.package();
    package.uuid = uuid;
    module.setPackage(package);
    return module;
}

Trigger triggerOn(qint32 controller)
{
    Trigger trigger;
    trigger.data().setController(controller);
    return trigger;
}

std::set<quint32> members(const UsageHandle<ObjectNumberSet> &handle)
{
    return *handle;
}

// A project, and what the queries must answer once it has been rebuilt.
struct ProjectCase
{
    const char *name;
    std::function<void()> build; // inside a transaction
    std::function<void()> check; // on the committed records
};

const std::vector<ProjectCase> &projectCases()
{
    static const std::vector<ProjectCase> cases = {
        {"empty project: only the fixed content",
         [] {},
         [] {
             for (const Archive::ArrayId array : {2, 5, 6, 14, 16, 21, 45, 46, 48, 54}) {
                 SCOPED_TRACE(array);
                 EXPECT_EQ(numberPool(array, kNoOwner)->takenCount(), 1);
                 EXPECT_EQ(peekNextFreeNumber(array, kNoOwner), 1u);
             }
             EXPECT_EQ(freeFunctionNumberCount(), 128 - 32);
             EXPECT_EQ(record<MediaClipUsage>()->nextMediaClipNumber, 1);
             EXPECT_EQ(record<PixelMatrixUsage>()->nextPixelMatrixNumber, 1);
             EXPECT_EQ(record<LayoutUsage>()->nextLayoutNumber, 1);
             EXPECT_EQ(record<DaliInterfaceUsage>()->nextDaliInterfaceNumber, 1);
             for (const qint32 tag : record<TagUsage>()->weekdayTags)
                 EXPECT_EQ(tag, -1);
         }},
        {"fixture numbers read from the file: duplicate and out of range",
         [] {
             RebuildProjectDatabase::add(0, fixtureNumbered(5));
             RebuildProjectDatabase::add(1, fixtureNumbered(5));      // duplicate: first keeps it
             RebuildProjectDatabase::add(2, fixtureNumbered(100000)); // beyond the pool
             RebuildProjectDatabase::add(3, fixtureNumbered(7));
         },
         [] {
             EXPECT_EQ(fixtureByUserNumber(5), 0);
             EXPECT_EQ(fixtureByUserNumber(7), 3);
             EXPECT_EQ(fixtureByUserNumber(100000), -1);
             // 0, 5 and 7: a duplicate is counted once, the hostile number never.
             EXPECT_EQ(numberPool(2, kNoOwner)->takenCount(), 3);
             EXPECT_FALSE(isNumberFree(2, 5, kNoOwner));
             EXPECT_EQ(nextObjectByUserNumber(2, 0), 3);
         }},
        {"groups: rule blocks keep their number free, number 0 takes nothing",
         [] {
             Group model = groupNumbered(4);
             model.setFixtureModel(FixtureModelKey());
             RebuildProjectDatabase::add(0, model);
             Group list = groupNumbered(0);
             list.insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 7));
             RebuildProjectDatabase::add(1, list);
             RebuildProjectDatabase::add(2, groupNumbered(3));
         },
         [] {
             EXPECT_TRUE(isNumberFree(5, 4, kNoOwner));
             EXPECT_FALSE(isNumberFree(5, 3, kNoOwner));
             EXPECT_EQ(numberPool(5, kNoOwner)->takenCount(), 2);
             EXPECT_EQ(members(usersOf(5, 7, 5)), std::set<quint32>{1});
             EXPECT_TRUE(hasModelGroups() || hasModelGroupsOfKind9());
         }},
        {"trigger controller references: -4 entered without feature 31, -1 skipped",
         [] {
             RebuildProjectDatabase::add(0, triggerOn(-4));
             RebuildProjectDatabase::add(1, triggerOn(-1));
         },
         [] {
             EXPECT_EQ(triggersByArray(-4, 16), ObjectNumberSet{0});
             EXPECT_TRUE(triggersByArray(-1, 16).empty());
             EXPECT_FALSE(isGuiFeatureUsed(31));
         }},
        {"condition type 15 records its static scene and playback group",
         [] {
             TriggerCondition condition;
             condition.data().setType(15);
             condition.data().setParameter(0, 3);
             condition.data().setPlaybackGroup(2);
             RebuildProjectDatabase::add(0, condition);
         },
         [] {
             EXPECT_EQ(members(usersOf(6, 3, 17)), std::set<quint32>{0});
             EXPECT_EQ(members(usersOf(54, 2, 17)), std::set<quint32>{0});
         }},
        {"IO modules: the pixel-controller module counts feature 51",
         [] {
             RebuildProjectDatabase::add(0, moduleWithUuid(kPixelControllerModuleUuid));
             RebuildProjectDatabase::add(1, moduleWithUuid(QUuid::fromString(
                                                 QStringLiteral("{11111111-2222-3333-4444-555555555555}"))));
         },
         [] {
             EXPECT_TRUE(isGuiFeatureUsed(51));
             EXPECT_TRUE(isGuiFeatureUsed(27));
             EXPECT_EQ(findIoModule(kPixelControllerModuleUuid), 0);
             EXPECT_TRUE(canAddIoMInstance(1));
         }},
        {"KiNET supplies by number and address",
         [] {
             KinetPowerSupply supply;
             supply.setNumber(4);
             supply.setIpAddress(0x0A000001);
             RebuildProjectDatabase::add(0, supply);
         },
         [] {
             EXPECT_EQ(findKinetPowerSupplyByNumber(4), 0);
             EXPECT_EQ(findKinetPowerSupplyByAddress(0x0A000001), 0);
             EXPECT_FALSE(isNumberFree(21, 4, kNoOwner));
         }},
        {"layouts, spaces and fixture instances",
         [] {
             Layout layout;
             layout.setIdentity(UserObjectId(6, QStringLiteral("L")));
             layout.setSpace(1);
             RebuildProjectDatabase::add(0, layout);
             RebuildProjectDatabase::add(1, spaceIn(1, -1));
             RebuildProjectDatabase::add(2, spaceIn(2, 1));
             RebuildProjectDatabase::add(0, fixtureNumbered(1));
             FixtureInstance instance;
             instance.setFixture(0);
             instance.setLocation(SpaceLocation(2, QPointF()));
             RebuildProjectDatabase::add(9, instance);
         },
         [] {
             EXPECT_EQ(record<LayoutUsage>()->nextLayoutNumber, 7);
             EXPECT_EQ(layoutOfSpace(2), 0);
             EXPECT_TRUE(isGuiFeatureUsed(33));
             const UsageHandle<UsageBitset> placed = fixtureInstanceUsers(0);
             ASSERT_GT(placed->size(), 9u);
             EXPECT_TRUE(placed->test(9));
             EXPECT_EQ(spacesInSpace(1, {SpaceWalk::DirectChildren, false}).count(), 1u);
         }},
    };
    return cases;
}

} // namespace

TEST(UsageRebuild, RebuiltIndexAnswersQueriesAlsoAfterSaveAndReopen)
{
    for (const ProjectCase &project : projectCases()) {
        SCOPED_TRACE(project.name);
        QTemporaryDir dir;
        const QString storage = dir.filePath(QStringLiteral("project"));
        {
            RebuildProjectDatabase database(storage);
            RebuildProjectDatabase::edit(project.build);
            RebuildProjectDatabase::rebuild();
            project.check();
            database.save();
        }
        SCOPED_TRACE("reopened");
        RebuildProjectDatabase reopened(storage, true);
        EXPECT_EQ(Archive::objectCount(kUsageArray), 0u); // never saved
        RebuildProjectDatabase::rebuild();
        project.check();
    }
}

TEST(UsageRebuild, RefusedNumbersAreLoggedAndTheRebuildGoesOn)
{
    RebuildProjectDatabase database;
    RebuildProjectDatabase::edit([] {
        RebuildProjectDatabase::add(0, fixtureNumbered(5));
        RebuildProjectDatabase::add(1, fixtureNumbered(5));
        RebuildProjectDatabase::add(2, fixtureNumbered(200000));
        RebuildProjectDatabase::add(0, spaceIn(3, -1));
        RebuildProjectDatabase::add(1, spaceIn(3, -1));
    });
    testing::internal::CaptureStderr();
    RebuildProjectDatabase::rebuild();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("200000"), std::string::npos) << log;
    EXPECT_NE(log.find("space 1"), std::string::npos) << log;
    // Both spaces are still entered; the later steps ran.
    EXPECT_EQ(numberPool(45, kNoOwner)->takenCount(), 2);
    EXPECT_EQ(spacesInSpace(-1, {SpaceWalk::DirectChildren, false}).count(), 0u);
    EXPECT_EQ(record<FontUsage>()->nextFontNumber, 1);
}

TEST(UsageRebuild, SecondRebuildOnCommittedRecordsResetsThePools)
{
    RebuildProjectDatabase database;
    RebuildProjectDatabase::edit([] { RebuildProjectDatabase::add(0, fixtureNumbered(5)); });
    RebuildProjectDatabase::rebuild();
    RebuildProjectDatabase::edit([] { releaseNumber(2, 5, 0); takeNumber(2, 9, false, kNoOwner); });
    RebuildProjectDatabase::rebuild();
    EXPECT_FALSE(isNumberFree(2, 5, kNoOwner));
    EXPECT_TRUE(isNumberFree(2, 9, kNoOwner));
}

// ---- Updates against a fresh rebuild ----

namespace {

// One kind of update: the object it registers (added to the project under a
// fixed number) and the add/remove pair the commands call.
struct UpdateCase
{
    const char *name;
    std::function<void()> addObject;    // into the project arrays, inside a transaction
    std::function<void()> removeObject; // from the project arrays
    std::function<void()> addIndex;     // the update operation
    std::function<void()> removeIndex;  // its inverse
};

const QUuid kBaseModuleUuid = QUuid::fromString(QStringLiteral("{aaaaaaaa-0000-0000-0000-000000000001}"));
const QUuid kBaseRecordingUuid = QUuid::fromString(QStringLiteral("{bbbbbbbb-0000-0000-0000-000000000001}"));
constexpr quint32 kBaseUnicast = 0x0A000001;

Layout layoutOn(quint32 number, qint32 space)
{
    Layout layout;
    layout.setIdentity(UserObjectId(number, QStringLiteral("L%1").arg(number)));
    layout.setSpace(space);
    return layout;
}

Universe universeAt(qint32 owner, quint16 kind, quint32 number, quint16 port = 0, quint32 unicast = 0)
{
    UniverseAddress address;
    address.kind = kind;
    address.number = number;
    address.port = port;
    Universe universe(owner, address);
    if (unicast != 0)
        universe.setUnicastAddresses({unicast});
    return universe;
}

RemoteDevice remoteDevice(quint8 type, quint8 number, qint32 controller)
{
    RemoteDevice device(RDKey{type, number});
    device.setController(controller);
    return device;
}

ThirdPartyDevice thirdPartyDevice(quint16 type, quint8 number, qint32 controller)
{
    ThirdPartyDeviceKey key;
    key.type = static_cast<ThirdPartyDevices::HardwareType>(type);
    key.number = number;
    ThirdPartyDevice device(key);
    device.setControllerId(controller);
    return device;
}

DmxRecording recordingOf(const QUuid &file)
{
    DmxRecording recording;
    recording.setRecordingId(file);
    return recording;
}

PixtureContainer containerWith(const std::vector<std::pair<quint32, quint32>> &indexAndNumber)
{
    PixtureContainer container;
    for (const auto &[index, number] : indexAndNumber) {
        Pixture pixture;
        pixture.setNumber(number);
        pixture.setFixtureModel(0);
        container.slots().insert(qint32(index), pixture, nullptr);
    }
    return container;
}

PixtureGroup pixtureGroupIn(qint32 container, quint32 number, const QList<int> &members)
{
    PixtureGroup group;
    group.setContainer(container);
    group.setNumber(number);
    group.assign(members);
    return group;
}

// The project every update case starts from: some of everything the cases
// touch, so that updates meet existing entries (and controller 0 has a
// device of each kind, so its device sets exist before and after).
void baseProject()
{
    RebuildProjectDatabase::add(0, fixtureNumbered(1));
    RebuildProjectDatabase::add(1, spaceIn(1, -1));
    RebuildProjectDatabase::add(0, layoutOn(5, 1));
    RebuildProjectDatabase::add(0, groupNumbered(1));
    RebuildProjectDatabase::add(0, moduleWithUuid(kBaseModuleUuid));
    RebuildProjectDatabase::add(0, Universe());
    RebuildProjectDatabase::add(1, universeAt(4, 64, 2, 0, kBaseUnicast));
    RebuildProjectDatabase::add(0, remoteDevice(108, 1, 0));
    RebuildProjectDatabase::add(0, thirdPartyDevice(7, 1, 0));
    RebuildProjectDatabase::add(0, containerWith({{0, 1}}));
    RebuildProjectDatabase::add(0, pixtureGroupIn(0, 1, {0}));
    RebuildProjectDatabase::add(0, recordingOf(kBaseRecordingUuid));
}

template <class T>
void removeCommitted(Archive::ObjectId id)
{
    Archive::deleteObject(T::kArrayId, Archive::getObject(T::kArrayId, id));
}

template <class T>
T committedObject(Archive::ObjectId id)
{
    return *Archive::getObject<T>(id);
}

const std::vector<UpdateCase> &updateCases()
{
    static const std::vector<UpdateCase> cases = {
        {"fixture", [] { RebuildProjectDatabase::add(4, fixtureNumbered(12)); },
         [] { removeCommitted<Fixture>(4); },
         [] { addFixture(committedObject<Fixture>(4)); }, [] { removeFixture(committedObject<Fixture>(4)); }},
        {"fixture instance",
         [] {
             FixtureInstance instance;
             instance.setFixture(0);
             instance.setLocation(SpaceLocation(1, QPointF()));
             RebuildProjectDatabase::add(3, instance);
         },
         [] { removeCommitted<FixtureInstance>(3); },
         [] { addFixtureInstance(committedObject<FixtureInstance>(3)); },
         [] { removeFixtureInstance(committedObject<FixtureInstance>(3)); }},
        {"fixture model group",
         [] {
             Group group = groupNumbered(9);
             group.setFixtureModel(FixtureModelKey());
             RebuildProjectDatabase::add(5, group);
         },
         [] { removeCommitted<Group>(5); },
         [] { addFixtureModelGroup(committedObject<Group>(5)); },
         [] { removeFixtureModelGroup(committedObject<Group>(5)); }},
        {"space", [] { RebuildProjectDatabase::add(6, spaceIn(8, 1)); }, [] { removeCommitted<Space>(6); },
         [] {
             takeNumber(45, 8, true, kNoOwner);
             addSpace(6, 1, -1);
         },
         [] {
             releaseNumber(45, 8, 6);
             removeSpace(6, 1, -1);
         }},
        {"IO module",
         [] { RebuildProjectDatabase::add(2, moduleWithUuid(kPixelControllerModuleUuid)); },
         [] { removeCommitted<IoModule>(2); },
         [] {
             addGuiFeatureReference(27);
             addIoModule(committedObject<IoModule>(2));
         },
         [] {
             removeGuiFeatureReference(27);
             removeIoModule(committedObject<IoModule>(2));
         }},
        {"IO module sharing the UUID of another",
         [] { RebuildProjectDatabase::add(2, moduleWithUuid(kBaseModuleUuid)); },
         [] { removeCommitted<IoModule>(2); },
         [] {
             addGuiFeatureReference(27);
             addIoModule(committedObject<IoModule>(2));
         },
         [] {
             removeGuiFeatureReference(27);
             removeIoModule(committedObject<IoModule>(2));
         }},
        {"universe",
         [] {
             Universe universe;
             universe.setControllerId(4);
             RebuildProjectDatabase::add(3, universe);
         },
         [] { removeCommitted<Universe>(3); },
         [] { addUniverse(committedObject<Universe>(3)); }, [] { removeUniverse(committedObject<Universe>(3)); }},
        {"universe sharing owner, address and unicast address with another",
         [] { RebuildProjectDatabase::add(3, universeAt(4, 64, 2, 0, kBaseUnicast)); },
         [] { removeCommitted<Universe>(3); },
         [] { addUniverse(committedObject<Universe>(3)); }, [] { removeUniverse(committedObject<Universe>(3)); }},
        {"universe without owner at the address of another",
         [] { RebuildProjectDatabase::add(3, Universe()); }, [] { removeCommitted<Universe>(3); },
         [] { addUniverse(committedObject<Universe>(3)); }, [] { removeUniverse(committedObject<Universe>(3)); }},
        {"remote device with a serial",
         [] {
             RemoteDevice device = remoteDevice(101, 2, 0);
             device.setSerialNumber(QStringLiteral("AB12"), 0);
             RebuildProjectDatabase::add(1, device);
         },
         [] { removeCommitted<RemoteDevice>(1); },
         [] { addRemoteDevice(committedObject<RemoteDevice>(1)); },
         [] { removeRemoteDevice(committedObject<RemoteDevice>(1)); }},
        {"other maker's pixel controller",
         [] { RebuildProjectDatabase::add(1, thirdPartyDevice(2, 3, 0)); },
         [] { removeCommitted<ThirdPartyDevice>(1); },
         [] { addThirdPartyDevice(committedObject<ThirdPartyDevice>(1)); },
         [] { removeThirdPartyDevice(committedObject<ThirdPartyDevice>(1)); }},
        {"pixture container",
         [] { RebuildProjectDatabase::add(1, containerWith({{0, 3}, {5, 9}})); },
         [] { removeCommitted<PixtureContainer>(1); },
         [] { addPixtureContainer(committedObject<PixtureContainer>(1)); },
         [] { removePixtureContainer(committedObject<PixtureContainer>(1)); }},
        {"pixture container from 255 on (shared pool)",
         [] { RebuildProjectDatabase::add(300, containerWith({{2, 4}})); },
         [] { removeCommitted<PixtureContainer>(300); },
         [] { addPixtureContainer(committedObject<PixtureContainer>(300)); },
         [] { removePixtureContainer(committedObject<PixtureContainer>(300)); }},
        {"pixture group",
         [] { RebuildProjectDatabase::add(2, pixtureGroupIn(0, 4, {0, 1})); },
         [] { removeCommitted<PixtureGroup>(2); },
         [] { addPixtureGroup(committedObject<PixtureGroup>(2)); },
         [] { removePixtureGroup(committedObject<PixtureGroup>(2)); }},
        {"layout of its own space",
         [] { RebuildProjectDatabase::add(1, layoutOn(2, 6)); }, [] { removeCommitted<Layout>(1); },
         [] { addLayout(1, 6, isControllerLayout(1)); }, [] { removeLayout(1, 6, isControllerLayout(1)); }},
        {"layout of the space of another",
         [] { RebuildProjectDatabase::add(2, layoutOn(3, 1)); }, [] { removeCommitted<Layout>(2); },
         [] { addLayout(2, 1, isControllerLayout(2)); }, [] { removeLayout(2, 1, isControllerLayout(2)); }},
        {"DMX recording",
         [] {
             RebuildProjectDatabase::add(3, recordingOf(QUuid::fromString(
                                                 QStringLiteral("{bbbbbbbb-0000-0000-0000-000000000002}"))));
         },
         [] { removeCommitted<DmxRecording>(3); },
         [] { addDmxRecording(3, committedObject<DmxRecording>(3).recordingId()); },
         [] { removeDmxRecording(3, committedObject<DmxRecording>(3).recordingId()); }},
        {"DMX recording of the file of another",
         [] { RebuildProjectDatabase::add(3, recordingOf(kBaseRecordingUuid)); },
         [] { removeCommitted<DmxRecording>(3); },
         [] { addDmxRecording(3, kBaseRecordingUuid); }, [] { removeDmxRecording(3, kBaseRecordingUuid); }},
    };
    return cases;
}

} // namespace

TEST(UsageRebuild, AddThenRemoveLeavesTheRecordsOfAFreshRebuild)
{
    for (const UpdateCase &update : updateCases()) {
        SCOPED_TRACE(update.name);

        // The index as a fresh rebuild makes it with the object...
        UsageSnapshot rebuiltWith;
        {
            RebuildProjectDatabase fresh;
            RebuildProjectDatabase::edit([&] {
                baseProject();
                update.addObject();
            });
            RebuildProjectDatabase::rebuild();
            rebuiltWith = UsageSnapshot::take();
        }

        RebuildProjectDatabase database;
        RebuildProjectDatabase::edit(baseProject);
        RebuildProjectDatabase::rebuild();
        const UsageSnapshot rebuilt = UsageSnapshot::take();

        // ...equals the rebuild without it plus the add...
        RebuildProjectDatabase::edit([&] { update.addObject(); });
        RebuildProjectDatabase::edit(update.addIndex);
        EXPECT_EQ(UsageSnapshot::take().differences(rebuiltWith), std::vector<std::string>());

        // ...and the remove gives back the rebuild without it, record by record.
        RebuildProjectDatabase::edit(update.removeIndex);
        RebuildProjectDatabase::edit([&] { update.removeObject(); });
        EXPECT_EQ(UsageSnapshot::take().differences(rebuilt), std::vector<std::string>());
    }
}

// ---- Duplicate keys: removing the object an entry names ----

namespace {

// Two objects that share a key (a damaged project), added under numbers 1
// and 2; the entry a fresh rebuild makes names one of them.
struct DuplicateCase
{
    const char *name;
    std::function<void(Archive::ObjectId)> addObject;    // inside a transaction
    std::function<void(Archive::ObjectId)> removeIndex;  // the remove operation
    std::function<void(Archive::ObjectId)> removeObject; // from the project arrays
};

template <class T>
std::function<void(Archive::ObjectId)> deleteOf()
{
    return [](Archive::ObjectId id) { removeCommitted<T>(id); };
}

std::function<void(Archive::ObjectId)> removeUniverseOf()
{
    return [](Archive::ObjectId id) { removeUniverse(committedObject<Universe>(id)); };
}

const std::vector<DuplicateCase> &duplicateCases()
{
    static const std::vector<DuplicateCase> cases = {
        {"universes of one owner: address, kind-64 number, unicast address",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, universeAt(4, 64, 2, 0, kBaseUnicast)); },
         removeUniverseOf(), deleteOf<Universe>()},
        {"universes without owner: KiNET address and unicast address",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, universeAt(-1, 8, 5, 1, kBaseUnicast)); },
         removeUniverseOf(), deleteOf<Universe>()},
        {"kind-32 universes of one owner",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, universeAt(4, 32, 0)); }, removeUniverseOf(),
         deleteOf<Universe>()},
        {"kind-512 universes of two owners with one number",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, universeAt(3 + qint32(id), 512, 7)); },
         removeUniverseOf(), deleteOf<Universe>()},
        {"IO modules of one UUID",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, moduleWithUuid(kBaseModuleUuid)); },
         [](Archive::ObjectId id) {
             removeGuiFeatureReference(27);
             removeIoModule(committedObject<IoModule>(id));
         },
         deleteOf<IoModule>()},
        {"DMX recordings of one file",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, recordingOf(kBaseRecordingUuid)); },
         [](Archive::ObjectId id) { removeDmxRecording(id, kBaseRecordingUuid); }, deleteOf<DmxRecording>()},
        {"layouts of one space",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, layoutOn(1, 1)); },
         [](Archive::ObjectId id) { removeLayout(id, 1, isControllerLayout(id)); }, deleteOf<Layout>()},
        {"remote devices of one key",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, remoteDevice(108, 1, 0)); },
         [](Archive::ObjectId id) { removeRemoteDevice(committedObject<RemoteDevice>(id)); },
         deleteOf<RemoteDevice>()},
        {"other makers' devices of one key",
         [](Archive::ObjectId id) { RebuildProjectDatabase::add(id, thirdPartyDevice(7, 1, 0)); },
         [](Archive::ObjectId id) { removeThirdPartyDevice(committedObject<ThirdPartyDevice>(id)); },
         deleteOf<ThirdPartyDevice>()},
    };
    return cases;
}

} // namespace

TEST(UsageRebuild, RemovingEitherDuplicateLeavesAFreshRebuildOfTheOther)
{
    for (const DuplicateCase &duplicate : duplicateCases()) {
        for (const Archive::ObjectId removed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << duplicate.name << ", removing " << removed);
            const Archive::ObjectId kept = 3 - removed;
            UsageSnapshot rebuiltWithout;
            {
                RebuildProjectDatabase fresh;
                RebuildProjectDatabase::edit([&] { duplicate.addObject(kept); });
                RebuildProjectDatabase::rebuild();
                rebuiltWithout = UsageSnapshot::take();
            }
            RebuildProjectDatabase database;
            RebuildProjectDatabase::edit([&] {
                duplicate.addObject(1);
                duplicate.addObject(2);
            });
            RebuildProjectDatabase::rebuild();
            RebuildProjectDatabase::edit([&] { duplicate.removeIndex(removed); });
            RebuildProjectDatabase::edit([&] { duplicate.removeObject(removed); });
            EXPECT_EQ(UsageSnapshot::take().differences(rebuiltWithout), std::vector<std::string>());
        }
    }
}
