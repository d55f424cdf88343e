#include "UsageRebuildProject.h"

#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/UsageLookups.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/IoModule.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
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

// The project every update case starts from: some of everything the cases
// touch, so that updates meet existing entries.
void baseProject()
{
    RebuildProjectDatabase::add(0, fixtureNumbered(1));
    RebuildProjectDatabase::add(1, spaceIn(1, -1));
    Layout layout;
    layout.setIdentity(UserObjectId(1, QStringLiteral("L")));
    layout.setSpace(1);
    RebuildProjectDatabase::add(0, layout);
    RebuildProjectDatabase::add(0, groupNumbered(1));
    RebuildProjectDatabase::add(0, moduleWithUuid(QUuid::fromString(QStringLiteral("{aaaaaaaa-0000-0000-0000-000000000001}"))));
    Universe universe;
    RebuildProjectDatabase::add(0, universe);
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
             editableNumberPool(41, 2);
         },
         [] {
             removeGuiFeatureReference(27);
             removeIoModule(committedObject<IoModule>(2));
             // The module's instance-number pool goes with it.
             editRecord<IoMInstanceUsage>()->instanceNumbersByModule.erase(2);
         }},
        {"universe",
         [] {
             Universe universe;
             universe.setControllerId(4);
             RebuildProjectDatabase::add(3, universe);
         },
         [] { removeCommitted<Universe>(3); },
         [] { addUniverse(committedObject<Universe>(3)); }, [] { removeUniverse(committedObject<Universe>(3)); }},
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
