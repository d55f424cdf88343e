// The defaults pass gives every project its section objects once, and a new
// project its initial functions, playback groups and properties.

#include "applications/lanterix/project/ProjectDefaults.h"

#include "applications/common/appengine/BuiltInFixtureFunctions.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/output/DaliSceneDirectory.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/programming/ColourTag.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/programming/TanselProjectInitialiser.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "components/lx_engine/programming/TextSlotValues.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TriggerDirectory.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace {

using Place = std::pair<Archive::ArrayId, Archive::ObjectId>;
using Snapshot = std::map<Place, const Archive::ObjectBase *>;

class ProjectDefaults : public ::testing::Test
{
protected:
    ProjectDefaults()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
    }
    ~ProjectDefaults() override { Archive::closeDatabase(m_db); }

    void runPass()
    {
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        transaction.commit();
    }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    template <class T>
    void add(Archive::ArrayId arrayId, Archive::ObjectId number,
             Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::make())
    {
        Archive::createObject(arrayId, number, object, m_db);
    }

    // Every committed object of the database by place; committed objects are
    // shared, so an unchanged object keeps its address.
    Snapshot snapshot() const
    {
        Snapshot objects;
        for (const Archive::ArrayInfo &info : projectSectionTable()) {
            if (info.id == Archive::kNoArray)
                break;
            for (quint32 id = 0; id < Archive::arraySlotCount(info.id, m_db); ++id) {
                if (const Archive::ObjectBase *object = Archive::getObject(info.id, id, m_db).baseObject())
                    objects[{info.id, id}] = object;
            }
        }
        return objects;
    }

    Archive::DatabaseId m_db;
};

TEST_F(ProjectDefaults, EmptyProjectGetsEverySectionObjectAndASecondPassChangesNothing)
{
    runPass();
    const Snapshot first = snapshot();

    // 17 settings of array 0, the resource manager, 6 colour tags, the
    // replication, 3 groups, 4 folder roots, 15 view states, 14 + 18 + 8
    // built-in tables.
    EXPECT_EQ(first.size(), 17u + 1 + 6 + 1 + 3 + 4 + 15 + 14 + 18 + 8);
    for (Archive::ObjectId number : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 17, 18, 21})
        EXPECT_TRUE(first.count({0, number})) << "misc object " << number;
    for (Archive::ObjectId number : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
        EXPECT_TRUE(first.count({35, number})) << "view state " << number;
    EXPECT_FALSE(first.count({35, 10}));
    EXPECT_TRUE(Archive::getObject<TriggerDirectory>(7, m_db));
    EXPECT_TRUE(Archive::getObject<DaliSceneDirectory>(8, m_db));
    EXPECT_TRUE(Archive::ConstObjectPtr<TanselProjectResourceManager>(Archive::getObject(37, 27, m_db)));

    const std::vector<std::pair<const char *, Archive::ObjectId>> groups{
        {"All Groups", 0}, {"All Fixtures", 1}, {"All Pixel Matrices", 2}};
    for (const auto &[name, number] : groups) {
        auto group = Archive::getObject<Group>(number, m_db);
        ASSERT_TRUE(group) << name;
        EXPECT_EQ(group->name(), QString::fromLatin1(name));
        EXPECT_TRUE(group->isBuiltIn());
    }
    EXPECT_EQ(Archive::getObject<Group>(0, m_db)->keys(),
              std::vector<FixOrGroupKey>{FixOrGroupKey(FixOrGroupKey::kGroup, 1)});

    const quint32 colours[] = {0xFFE18383u, 0xFFEDB283u, 0xFFF3DD75u, 0xFF80CA80u, 0xFF83C2C3u, 0xFFB47CB4u};
    EXPECT_EQ(Archive::objectCount(ColourTag::kArrayId, m_db), 6u);
    for (Archive::ObjectId number = 1; number <= 6; ++number)
        EXPECT_EQ(Archive::getObject<ColourTag>(number, m_db)->colour(), colours[number - 1]);

    auto tracker = Archive::getObject<IoMTypeTracker>(14, m_db);
    for (quint32 kind : {16u, 17u, 18u}) {
        ASSERT_TRUE(tracker->freeNumbers(kind));
        EXPECT_EQ(tracker->freeNumbers(kind)->size(), 32768u);
    }
    EXPECT_EQ(Archive::getObject<ProjectReplication>(0, m_db)->identity(), Archive::databaseUuid(m_db));

    runPass();
    EXPECT_EQ(snapshot(), first);
}

TEST_F(ProjectDefaults, RepeatedPassInsideOneTransactionAddsNothingTwice)
{
    Archive::Transaction transaction(m_db);
    ensureProjectDefaults(m_db);
    EXPECT_NO_THROW(ensureProjectDefaults(m_db));
    transaction.commit();
    EXPECT_EQ(Archive::getObject<Group>(0, m_db)->keys().size(), 1u);
}

TEST_F(ProjectDefaults, MissingObjectIsAddedAndTheRestLeftAlone)
{
    runPass();
    edit([&] { Archive::deleteObject(0, Archive::getObject(0, 11, m_db), m_db); });
    Snapshot before = snapshot();
    ASSERT_FALSE(before.count({0, 11}));

    runPass();
    Snapshot after = snapshot();
    ASSERT_TRUE(Archive::getObject<TextSlotValues>(11, m_db));
    after.erase({0, 11});
    EXPECT_EQ(after, before);
}

TEST_F(ProjectDefaults, ColourTagsOnlyForAnEmptyArray)
{
    edit([&] {
        for (Archive::ObjectId number : {2, 5, 9})
            add(ColourTag::kArrayId, number, Archive::ObjectPtr<ColourTag>::make(0xFF000000u + number));
    });
    runPass();
    EXPECT_EQ(Archive::objectCount(ColourTag::kArrayId, m_db), 3u);
    EXPECT_EQ(Archive::getObject<ColourTag>(5, m_db)->colour(), 0xFF000005u);
}

TEST_F(ProjectDefaults, DeletedAllFixturesComesBackAndIsAddedToAllGroupsAgain)
{
    runPass();
    edit([&] { Archive::deleteObject(Group::kArrayId, Archive::getObject(Group::kArrayId, 1, m_db), m_db); });
    runPass();
    ASSERT_TRUE(Archive::getObject<Group>(1, m_db));
    const FixOrGroupKey allFixtures(FixOrGroupKey::kGroup, 1);
    EXPECT_EQ(Archive::getObject<Group>(0, m_db)->keys(), (std::vector<FixOrGroupKey>{allFixtures, allFixtures}));
}

TEST_F(ProjectDefaults, EveryTimelineGetsACuelistOfItsNumber)
{
    edit([&] {
        add<Timeline>(14, 4);
        add<Timeline>(14, 9);
        add<Cuelist>(15, 4);
    });
    const Archive::ObjectBase *kept = Archive::getObject(15, 4, m_db).baseObject();
    runPass();
    EXPECT_EQ(Archive::getObject(15, 4, m_db).baseObject(), kept);
    EXPECT_TRUE(Archive::getObject<Cuelist>(9, m_db));
    EXPECT_EQ(Archive::objectCount(15, m_db), 2u);
}

TEST_F(ProjectDefaults, ObjectOfAnotherClassAtASectionPlaceFailsTheWholePass)
{
    edit([&] { add<GuiFeatures>(0, 11); }); // where TextSlotValues belongs
    const Snapshot before = snapshot();
    try {
        runPass();
        FAIL() << "the pass succeeded";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), Archive::archive_exception::kIdAllocationFailedOnAdd);
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ProjectDefaults, NewProjectInitialisation)
{
    TanselProjectInitialiser initialiser;
    initialiser.projectName = QStringLiteral("Bridge\nLights");
    initialiser.author = QStringLiteral("Ann");
    initialiser.notes = QStringLiteral("two\nlines");
    initialiser.location.timeOffset = 60;
    initialiser.location.regionName = QStringLiteral("EU");
    initialiser.location.daylightSaving = true;
    initialiser.reservedValue = 7;

    edit([&] {
        ensureProjectDefaults(m_db);
        applyProjectInitialiser(m_db, initialiser, {QStringLiteral("portal.test"), QStringLiteral("api.test")});
    });

    EXPECT_EQ(Archive::objectCount(Function::kArrayId, m_db), 28u);
    for (const BuiltInFixtureFunction &entry : builtInFixtureFunctions()) {
        auto function = Archive::getObject<Function>(entry.objectNumber, m_db);
        ASSERT_TRUE(function) << entry.name.toStdString();
        EXPECT_EQ(function->name(), entry.name);
        EXPECT_EQ(function->kind(), 1 << entry.bitIndex);
    }

    std::vector<std::pair<qint32, QString>> playbackGroups;
    for (quint32 id = 0; id < Archive::arraySlotCount(PlaybackGroup::kArrayId, m_db); ++id) {
        if (auto group = Archive::getObject<PlaybackGroup>(id, m_db))
            playbackGroups.emplace_back(group->number(), group->name());
    }
    const std::vector<std::pair<qint32, QString>> expectedGroups{{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"},
                                                                 {5, "E"}, {6, "F"}, {7, "G"}, {8, "H"}};
    EXPECT_EQ(playbackGroups, expectedGroups);

    auto properties = Archive::getObject<ProjectProperties>(0, m_db);
    EXPECT_EQ(properties->name(), QStringLiteral("Bridge Lights"));
    EXPECT_EQ(properties->author(), QStringLiteral("Ann"));
    EXPECT_EQ(properties->notes(), QStringLiteral("two\nlines"));
    EXPECT_EQ(properties->location(), initialiser.location);
    EXPECT_EQ(properties->reservedValue(), 7);
    EXPECT_EQ(properties->userApiVersion(), 12);
    EXPECT_EQ(properties->cloudPortalHost(), QStringLiteral("portal.test"));
    EXPECT_EQ(properties->remoteSiteApiHost(), QStringLiteral("api.test"));
    EXPECT_EQ(properties->locale(), localeDateFormat(QLocale::system()));
}

TEST_F(ProjectDefaults, InitialisationWithoutProjectPropertiesFails)
{
    Archive::Transaction transaction(m_db);
    try {
        applyProjectInitialiser(m_db, TanselProjectInitialiser(), {});
        FAIL() << "initialised without project properties";
    } catch (const Archive::archive_exception &error) {
        EXPECT_EQ(error.code(), Archive::archive_exception::kObjectNotPresent);
    }
}

} // namespace
