#include "components/lx_engine/programming/GroupFixups.h"

#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"
#include "zephon_core/archive/ArrayIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr FixOrGroupKey kGroupThreeKey{FixOrGroupKey::kGroup, 3};

Group builtIn(std::vector<FixOrGroupKey> keys)
{
    Group group;
    group.setBuiltIn(true);
    for (const FixOrGroupKey &key : keys)
        group.insertKey(key);
    return group;
}

FixtureModel modelNamed(const QString &name, bool legacy, quint32 packedKey)
{
    FixtureModel model;
    model.spec().setName(name);
    model.spec().legacy = legacy;
    model.spec().key = FixtureModelKey::fromPacked(packedKey);
    return model;
}

Archive::ObjectTag item(qint32 arrayId, qint32 number)
{
    return Archive::ObjectTag(0, arrayId, number);
}

ObjectFolder folder(const QString &name, qint32 parent, std::vector<Archive::ObjectTag> items,
                    std::vector<qint32> children)
{
    ObjectFolder result;
    result.setName(name);
    result.setParent(parent);
    for (const Archive::ObjectTag &tag : items)
        result.insertMember(tag, -1);
    for (qint32 child : children)
        result.insertChildFolder(child, -1);
    return result;
}

std::vector<std::tuple<qint32, qint32>> itemsOf(const ObjectFolder &folder)
{
    std::vector<std::tuple<qint32, qint32>> result;
    for (const Archive::ObjectTag &tag : folder.members())
        result.emplace_back(tag.arrayId(), tag.objectNumber());
    return result;
}

class GroupFixupsTest : public FixupTestDatabase
{
protected:
    // Groups 0 (listing groups 3 and 5), 1 (listing fixture 1) and, when
    // asked, the old reserved group 3.
    void addGroups(bool withGroupThree)
    {
        add(builtIn({FixOrGroupKey(FixOrGroupKey::kGroup, 5), kGroupThreeKey}), Group::kAllGroups);
        add(builtIn({FixOrGroupKey(FixOrGroupKey::kFixture, 1)}), Group::kAllFixtures);
        if (withGroupThree)
            add(Group(), 3);
    }

    void runGroups(quint16 version, const FixturesByModel &fixtures)
    {
        inTransaction([&] { fixupFixtureModelGroups(version, m_db, fixtures); });
    }

    void runFolders(quint16 version)
    {
        inTransaction([&] { fixupObjectFolders(version, m_db); });
    }

    // The groups other than 0 to 3, in number order.
    std::vector<Archive::ConstObjectPtr<Group>> newGroups() const
    {
        std::vector<Archive::ConstObjectPtr<Group>> result;
        Archive::ArrayIterator<Group> groups = Archive::arrayIterator(Group::kArrayId, m_db);
        while (groups.next()) {
            if (groups->objectId() > 3)
                result.push_back(groups.current());
        }
        return result;
    }
};

} // namespace

TEST_F(GroupFixupsTest, ModelGroupsReplaceGroupThreeBefore300)
{
    const quint32 legacyModel = add(modelNamed(QStringLiteral("Spot\nA"), true, 0x11));
    const quint32 plainModel = add(modelNamed(QStringLiteral("Wash"), false, 0x22));
    addGroups(true);
    const FixOrGroupKey f7 = FixOrGroupKey::fixtureSecondForm(7, 2);
    const FixOrGroupKey f9 = FixOrGroupKey::fixtureSecondForm(9, 0);
    const FixOrGroupKey f4 = FixOrGroupKey::fixtureSecondForm(4, 1);
    // Keyed by user number: 2 before 8, whatever the fixture numbers.
    const FixturesByModel fixtures{{qint32(legacyModel), {{8, f7}, {2, f9}}}, {qint32(plainModel), {{1, f4}}}};

    runGroups(299, fixtures);

    EXPECT_FALSE(get<Group>(3));
    const auto created = newGroups();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0]->name(), QStringLiteral("All Spot A (Legacy)"));
    EXPECT_TRUE(created[0]->isModelGroup());
    EXPECT_EQ(created[0]->dynamicContents()->packed(), 0x11u);
    EXPECT_EQ(created[0]->keys(), (std::vector<FixOrGroupKey>{f9, f7}));
    EXPECT_EQ(created[1]->name(), QStringLiteral("All Wash"));
    EXPECT_EQ(created[1]->keys(), (std::vector<FixOrGroupKey>{f4}));

    const std::vector<FixOrGroupKey> allFixtures{
        FixOrGroupKey(FixOrGroupKey::kFixture, 1),
        FixOrGroupKey(FixOrGroupKey::kGroup, quint16(created[0]->objectId())),
        FixOrGroupKey(FixOrGroupKey::kGroup, quint16(created[1]->objectId()))};
    EXPECT_EQ(get<Group>(Group::kAllFixtures)->keys(), allFixtures);
    EXPECT_FALSE(get<Group>(Group::kAllGroups)->contains(kGroupThreeKey));
}

TEST_F(GroupFixupsTest, GroupThreeGatesOnBothSides)
{
    const struct
    {
        quint16 version;
        bool withGroupThree;
        bool keyRemoved;
        bool groupThreeRemains;
        bool modelGroupMade;
    } rows[] = {
        {37, true, true, false, true},   // removed by the first step
        {38, true, true, false, true},   // removed after group 3 went
        {299, true, true, false, true},  //
        {300, true, false, true, false}, // group 3 stays, so its key does
        {306, false, true, false, false}, // no group 3: its key goes
        {307, false, false, false, false},
        {780, false, false, false, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.version);
        inTransaction([&] {
            for (const Archive::ArrayId arrayId : {Group::kArrayId, FixtureModel::kArrayId}) {
                auto objects = Archive::arrayIteratorInContext(arrayId, m_db);
                while (objects.next())
                    Archive::deleteObject(arrayId, objects.current(), m_db);
            }
        });
        const quint32 model = add(modelNamed(QStringLiteral("Par"), false, 0x33));
        addGroups(r.withGroupThree);
        const auto groupZero = get<Group>(Group::kAllGroups);

        runGroups(r.version, {{qint32(model), {{1, FixOrGroupKey::fixtureSecondForm(1, 0)}}}});

        EXPECT_EQ(!get<Group>(Group::kAllGroups)->contains(kGroupThreeKey), r.keyRemoved);
        EXPECT_EQ(bool(get<Group>(3)), r.groupThreeRemains);
        EXPECT_EQ(newGroups().size(), r.modelGroupMade ? 1u : 0u);
        if (!r.keyRemoved)
            EXPECT_EQ(get<Group>(Group::kAllGroups).get(), groupZero.get()) << "group 0 edited with nothing to change";
    }
}

TEST_F(GroupFixupsTest, NoModelGroupsWithoutFixturesOrModels)
{
    addGroups(true);
    const auto groupOne = get<Group>(Group::kAllFixtures);
    // An empty map, then a map naming a model the project lacks.
    runGroups(299, {});
    EXPECT_FALSE(get<Group>(3));
    EXPECT_TRUE(newGroups().empty());
    EXPECT_EQ(get<Group>(Group::kAllFixtures).get(), groupOne.get());

    runGroups(299, {{40, {{1, FixOrGroupKey::fixtureSecondForm(1, 0)}}}, {-2, {}}});
    EXPECT_TRUE(newGroups().empty());
    EXPECT_EQ(get<Group>(Group::kAllFixtures)->keys().size(), 1u);
}

TEST_F(GroupFixupsTest, FolderThreeBecomesTheRootOfDmxRecordings)
{
    constexpr qint32 kScenes = 6;
    constexpr qint32 kClips = 7;
    constexpr qint32 kRecordings = qint32(DmxRecording::kArrayId);
    add(DmxRecording(), 4);
    add(DmxRecording(), 0);
    add(folder(QString(), -1, {}, {3, 9}), 1);
    add(folder(QStringLiteral("Recs"), 1, {item(kRecordings, 0), item(kScenes, 2)}, {10}), 3);
    add(folder(QStringLiteral("Other"), 1, {}, {}), 9);
    add(folder(QStringLiteral("Below"), 3, {item(kRecordings, 4), item(kClips, 1)}, {11}), 10);
    add(folder(QStringLiteral("Deeper"), 10, {item(kRecordings, 0)}, {}), 11);

    runFolders(540);

    const auto root = get<ObjectFolder>(3);
    EXPECT_EQ(root->parent(), -1);
    EXPECT_TRUE(root->name().isEmpty());
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(itemsOf(*root), (std::vector<std::tuple<qint32, qint32>>{{kRecordings, 0}, {kRecordings, 4}}));

    // The user's folder lives on at its old place under a new number.
    const std::vector<qint32> parentChildren = get<ObjectFolder>(1)->children();
    ASSERT_EQ(parentChildren.size(), 2u);
    EXPECT_EQ(parentChildren[0], 9);
    const qint32 moved = parentChildren[1];
    EXPECT_GT(moved, 11);
    const auto copy = get<ObjectFolder>(quint32(moved));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), QStringLiteral("Recs"));
    EXPECT_EQ(copy->parent(), 1);
    EXPECT_EQ(copy->children(), std::vector<qint32>{10});
    EXPECT_EQ(itemsOf(*copy), (std::vector<std::tuple<qint32, qint32>>{{kScenes, 2}}));
    EXPECT_EQ(get<ObjectFolder>(10)->parent(), moved);
    EXPECT_EQ(itemsOf(*get<ObjectFolder>(10)), (std::vector<std::tuple<qint32, qint32>>{{kClips, 1}}));
    EXPECT_TRUE(get<ObjectFolder>(11)->members().empty());
}

TEST_F(GroupFixupsTest, FolderThreeIsLeftWhenAtTopLevelOrFromVersion541)
{
    for (const auto &[version, parent] : {std::pair<quint16, qint32>{541, 1}, {540, -1}}) {
        SCOPED_TRACE(version);
        ObjectFolder three = folder(QStringLiteral("Recs"), parent, {item(6, 2)}, {});
        inTransaction([&] {
            if (const auto present = Archive::getObjectInContext(ObjectFolder::kArrayId, 3, m_db))
                Archive::deleteObject(ObjectFolder::kArrayId, present, m_db);
        });
        add(three, 3);
        const auto before = get<ObjectFolder>(3);
        runFolders(version);
        EXPECT_EQ(get<ObjectFolder>(3).get(), before.get());
        EXPECT_EQ(count(ObjectFolder::kArrayId), 1u);
    }
}

TEST_F(GroupFixupsTest, CircularFolderDataDoesNotHangTheMove)
{
    constexpr qint32 kRecordings = qint32(DmxRecording::kArrayId);
    add(folder(QString(), -1, {}, {3}), 1);
    add(folder(QStringLiteral("Recs"), 1, {}, {10}), 3);
    // 10 and 11 list each other, and 11 lists itself.
    add(folder(QStringLiteral("A"), 3, {item(kRecordings, 1)}, {11}), 10);
    add(folder(QStringLiteral("B"), 10, {item(kRecordings, 2)}, {10, 11}), 11);

    runFolders(540);

    EXPECT_TRUE(get<ObjectFolder>(10)->members().empty());
    EXPECT_TRUE(get<ObjectFolder>(11)->members().empty());
    EXPECT_EQ(get<ObjectFolder>(3)->parent(), -1);
}

TEST_F(GroupFixupsTest, ItemsOfDeletedObjectsGoBefore391)
{
    const quint32 group = add(Group());
    for (const quint16 version : {quint16(390), quint16(391)}) {
        SCOPED_TRACE(version);
        inTransaction([&] {
            if (const auto present = Archive::getObjectInContext(ObjectFolder::kArrayId, 2, m_db))
                Archive::deleteObject(ObjectFolder::kArrayId, present, m_db);
        });
        // A deleted timeline, an array the database lacks, a negative
        // number and an object that exists.
        add(folder(QString(), -1, {item(14, 7), item(200, 1), item(5, -4), item(5, qint32(group))}, {}), 2);

        runFolders(version);

        const auto kept = itemsOf(*get<ObjectFolder>(2));
        if (version < 391)
            EXPECT_EQ(kept, (std::vector<std::tuple<qint32, qint32>>{{5, qint32(group)}}));
        else
            EXPECT_EQ(kept.size(), 4u);
    }
}

TEST_F(GroupFixupsTest, FolderAncestorsFollowTheParentChainAndStopOnARevisit)
{
    add(folder(QString(), -1, {}, {5}), 0);
    add(folder(QString(), 0, {}, {12}), 5);
    add(folder(QString(), 5, {}, {}), 12);
    // 20 and 21 are each other's parent; 22 hangs below that loop.
    add(folder(QString(), 21, {}, {}), 20);
    add(folder(QString(), 20, {}, {}), 21);
    add(folder(QString(), 20, {}, {}), 22);
    // 30's parent does not exist.
    add(folder(QString(), 77, {}, {}), 30);

    const struct
    {
        qint32 folder;
        qint32 start;
        bool expected;
    } rows[] = {
        {0, 0, false}, {0, 12, true}, {5, 12, true}, {12, 12, false}, {12, 5, false},
        {21, 22, true}, {99, 22, false}, {99, 20, false}, {0, 30, false}, {0, 404, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.folder << " above " << r.start);
        EXPECT_EQ(ObjectFolder::isAncestor(ObjectFolder::kArrayId, r.folder, r.start, m_db), r.expected);
    }
}
