#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "components/lx_engine/output/PixtureGroup.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

namespace {

PixtureGroup groupOf(std::initializer_list<qint32> members)
{
    PixtureGroup group;
    group.assign(QList<qint32>(members));
    return group;
}

std::vector<qint32> membersOf(std::initializer_list<qint32> members)
{
    return std::vector<qint32>(members);
}

void expectSameGroup(const PixtureGroup &actual, const PixtureGroup &expected)
{
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
    EXPECT_EQ(actual.colourTag(), expected.colourTag());
    EXPECT_EQ(actual.container(), expected.container());
    EXPECT_EQ(actual.members(), expected.members());
}

const PixtureGroup &asGroup(const std::unique_ptr<Archive::ObjectBase> &object)
{
    return dynamic_cast<const PixtureGroup &>(*object);
}

} // namespace

TEST(PixtureGroup, NewGroupRoundTripsAndClones)
{
    const auto made = Archive::makeObject(406);
    const PixtureGroup &fresh = asGroup(made);
    EXPECT_EQ(Archive::typeNameOf(406), QStringLiteral("PixtureGroup"));
    EXPECT_EQ(PixtureGroup::kArrayId, 44u);
    EXPECT_EQ(fresh.userObjectId(), UserObjectId());
    EXPECT_EQ(fresh.colourTag(), -1);
    EXPECT_EQ(fresh.container(), -1);
    EXPECT_TRUE(fresh.members().empty());

    PixtureGroup group = groupOf({7, 3, 7, 511999});
    group.setUserObjectId(UserObjectId(12, QStringLiteral("Left\nwing")));
    group.setColourTag(4);
    group.setContainer(2);
    group.setObjectId(9);
    EXPECT_EQ(group.name(), QStringLiteral("Left wing"));

    expectSameGroup(asGroup(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(group))), group);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("group.txt"));
    ArchiveRoundTrip::storeText(group, path);
    expectSameGroup(asGroup(ArchiveRoundTrip::restoreText(path)), group);
    const auto copy = group.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameGroup(asGroup(copy), group);
}

TEST(PixtureGroup, WritesCurrentFormGoldenBytes)
{
    PixtureGroup group = groupOf({5, 1});
    group.setUserObjectId(UserObjectId(3, QStringLiteral("G")));
    group.setContainer(1);
    const QByteArray expected("\x01\x96"                 // element 406
                              "\x01\xB9"                 // element 441
                              "\x00\x00\x00\x03"         // number 3
                              "\x00\x00\x00\x02\x00\x47" // name "G"
                              "\xFF\xFF\xFF\xFF"         // no colour tag
                              "\x00\x00\x00\x01"         // container 1
                              "\x00\x06"                 // vector
                              "\x00\x00\x00\x02"         // two members
                              "\x00\x00\x00\x05"
                              "\x00\x00\x00\x01",
                              36);
    EXPECT_EQ(ArchiveRoundTrip::store(group).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameGroup(asGroup(ArchiveRoundTrip::restore(expected)), group);
}

// Each row stores the group of its version by hand, at both edges of the
// user-number element (300) and of the two colour-tag forms (535, 773).
TEST(PixtureGroup, LoadsOlderFormsAtTheirGates)
{
    struct Row
    {
        const char *name;
        quint16 version;
        quint32 storedTag; // written as a byte from 535, as quint32 from 773
        qint32 tag;
    };
    const Row rows[] = {
        {"299: bare number and name, no tag", 299, 0, -1},
        {"300: number and name element", 300, 0, -1},
        {"500: no tag", 500, 0, -1},
        {"534: last without a tag", 534, 0, -1},
        {"535: tag byte 1", 535, 1, 1},
        {"600: tag byte 3", 600, 3, 3},
        {"600: tag byte 7 is none", 600, 7, -1},
        {"600: tag byte 0 is none", 600, 0, -1},
        {"772: tag byte 6", 772, 6, 6},
        {"772: tag byte 255 is none", 772, 255, -1},
        {"773: tag 42", 773, 42, 42},
        {"780: no tag", 780, 0xFFFFFFFF, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto group = OldVersionStream::loadAs<PixtureGroup>(row.version, [&row](OutStream &out) {
            if (row.version >= 300) {
                out.beginElement(441, true);
                out << quint32(8) << QStringLiteral("Front\nrow");
                out.endElement(441);
            } else {
                out << quint32(8) << QStringLiteral("Front\nrow");
            }
            if (row.version >= 773)
                out << row.storedTag;
            else if (row.version >= 535)
                out << quint8(row.storedTag);
            out << quint32(4);
            out.beginElement(StreamCode::Vector, true);
            out << quint32(3) << quint32(10) << quint32(11) << quint32(2);
            out.endElement(StreamCode::Vector);
        });
        EXPECT_EQ(group->userObjectId(), UserObjectId(8, QStringLiteral("Front row")));
        EXPECT_EQ(group->colourTag(), row.tag);
        EXPECT_EQ(group->container(), 4);
        EXPECT_EQ(group->members(), membersOf({10, 11, 2}));
    }
}

TEST(PixtureGroup, MemberQueries)
{
    const PixtureGroup group = groupOf({4, 8, 4});
    EXPECT_TRUE(group.contains(8));
    EXPECT_FALSE(group.contains(5));
    EXPECT_EQ(group.memberAt(1), 8);
    EXPECT_EQ(group.memberAt(5), -1);
    EXPECT_EQ(group.memberAt(-1), -1);
    EXPECT_EQ(group.indexOf(4), 0); // the first occurrence
    EXPECT_EQ(group.indexOf(5), -1);
}

TEST(PixtureGroup, EditingTheMemberList)
{
    struct Row
    {
        const char *name;
        std::function<void(PixtureGroup &)> edit;
        std::vector<qint32> members;
    };
    const Row rows[] = {
        {"insert at 10 appends", [](PixtureGroup &g) { g.insert(9, 10); }, membersOf({1, 2, 3, 9})},
        {"insert at 3 appends", [](PixtureGroup &g) { g.insert(9, 3); }, membersOf({1, 2, 3, 9})},
        {"insert at -1 appends", [](PixtureGroup &g) { g.insert(9, -1); }, membersOf({1, 2, 3, 9})},
        {"insert at 0 goes first", [](PixtureGroup &g) { g.insert(9, 0); }, membersOf({9, 1, 2, 3})},
        {"insert at 2", [](PixtureGroup &g) { g.insert(9, 2); }, membersOf({1, 2, 9, 3})},
        {"insertAll at 1", [](PixtureGroup &g) { EXPECT_EQ(g.insertAll({8, 9}, 1), (std::pair<qsizetype, qsizetype>(1, 3))); },
         membersOf({1, 8, 9, 2, 3})},
        {"insertAll past the end", [](PixtureGroup &g) { EXPECT_EQ(g.insertAll({8, 9}, 7), (std::pair<qsizetype, qsizetype>(3, 5))); },
         membersOf({1, 2, 3, 8, 9})},
        {"insertAll nothing", [](PixtureGroup &g) { EXPECT_EQ(g.insertAll({}, 1), (std::pair<qsizetype, qsizetype>(1, 1))); },
         membersOf({1, 2, 3})},
        {"move forward", [](PixtureGroup &g) { g.move(0, 2); }, membersOf({2, 3, 1})},
        {"move back", [](PixtureGroup &g) { g.move(2, 0); }, membersOf({3, 1, 2})},
        {"move from outside the list", [](PixtureGroup &g) { g.move(3, 0); }, membersOf({1, 2, 3})},
        {"move to outside the list", [](PixtureGroup &g) { g.move(0, -1); }, membersOf({1, 2, 3})},
        {"removeAll of a set", [](PixtureGroup &g) { g.removeAll(QSet<qint32>{1, 3, 7}); }, membersOf({2})},
        {"removeAll of a list", [](PixtureGroup &g) { g.removeAll(QList<qint32>{2, 2}); }, membersOf({1, 3})},
        {"assign", [](PixtureGroup &g) { g.assign({6, 5}); }, membersOf({6, 5})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PixtureGroup group = groupOf({1, 2, 3});
        row.edit(group);
        EXPECT_EQ(group.members(), row.members);
    }

    PixtureGroup repeated = groupOf({1, 2, 1, 3, 1});
    repeated.removeAll(QList<qint32>{1});
    EXPECT_EQ(repeated.members(), membersOf({2, 3}));
}

// User numbers are unique within a container: a new group takes the next
// free number of its container, or a given number only when it is free
// there.
TEST(PixtureGroup, CreateTakesNumbersPerContainer)
{
    UsageTestDatabase usage;
    Archive::Transaction transaction;
    const auto first = PixtureGroup::create(3, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number(), 1u);
    EXPECT_EQ(first->container(), 3);
    EXPECT_TRUE(first->name().isEmpty());
    EXPECT_TRUE(first->members().empty());
    EXPECT_EQ(first->colourTag(), -1);

    const auto chosen = PixtureGroup::create(3, 10);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->number(), 10u);
    EXPECT_EQ(PixtureGroup::create(3, 10), nullptr); // taken in this container
    EXPECT_FALSE(UsageTracker::isNumberFree(PixtureGroup::kArrayId, 10, 3));
    EXPECT_EQ(PixtureGroup::create(4, 10)->number(), 10u); // another container

    // The search continues past the number given last.
    EXPECT_EQ(PixtureGroup::create(3, 0)->number(), 11u);
    EXPECT_EQ(PixtureGroup::create(3, 100000), nullptr); // outside the pool
    EXPECT_EQ(PixtureGroup::create(3, 99999)->number(), 99999u);
    EXPECT_EQ(PixtureGroup::create(3, 0)->number(), 2u); // the hint wrapped to the bottom
}
