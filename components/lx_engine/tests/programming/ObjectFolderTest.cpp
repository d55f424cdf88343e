#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <stdexcept>
#include <vector>

namespace {

using Archive::ObjectTag;

std::vector<qint32> objectNumbers(const ObjectFolder &folder)
{
    std::vector<qint32> numbers;
    for (const ObjectTag &member : folder.members())
        numbers.push_back(member.objectNumber());
    return numbers;
}

void expectSameFolder(const ObjectFolder &a, const ObjectFolder &b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.parent(), b.parent());
    EXPECT_EQ(a.children(), b.children());
    ASSERT_EQ(a.members().size(), b.members().size());
    for (std::size_t i = 0; i < a.members().size(); ++i)
        EXPECT_TRUE(ObjectFolder::sameMember(a.members()[i], b.members()[i])) << i;
}

ObjectFolder filledFolder()
{
    ObjectFolder folder;
    folder.setName(QStringLiteral("Façades"));
    folder.setParent(2);
    folder.insertMember(ObjectTag(0, 6, 14), -1);
    folder.insertMember(ObjectTag(0, 6, 3), -1);
    folder.insertMember(ObjectTag(1, 7, 3), -1);
    folder.insertChildFolder(9, -1);
    folder.insertChildFolder(5, 0);
    return folder;
}

} // namespace

TEST(ObjectFolder, DefaultsAndClear)
{
    ObjectFolder folder;
    EXPECT_TRUE(folder.name().isEmpty());
    EXPECT_EQ(folder.parent(), -1);
    EXPECT_TRUE(folder.members().empty());
    EXPECT_TRUE(folder.children().empty());

    folder = filledFolder();
    folder.clearContents();
    EXPECT_TRUE(folder.members().empty());
    EXPECT_TRUE(folder.children().empty());
    EXPECT_EQ(folder.name(), QStringLiteral("Façades"));
    EXPECT_EQ(folder.parent(), 2);
}

TEST(ObjectFolder, InsertAndRemovePositions)
{
    ObjectFolder folder;
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 1), 0), 0);
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 2), -1), 1);
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 3), 5), 2) << "past the end appends";
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 3), 0), 2) << "an equal member stays where it is";
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 4), 1), 1);
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 7, 5), -7), 4) << "any negative position appends";
    EXPECT_EQ(objectNumbers(folder), (std::vector<qint32>{1, 4, 2, 3, 5}));
    // Equal means all three numbers: the same object number in another array
    // or database is another member.
    EXPECT_EQ(folder.insertMember(ObjectTag(0, 10, 3), -1), 5);
    EXPECT_EQ(folder.insertMember(ObjectTag(1, 7, 3), -1), 6);

    EXPECT_EQ(folder.removeMember(ObjectTag(0, 7, 2)), 2);
    EXPECT_EQ(folder.removeMember(ObjectTag(0, 7, 2)), -1);
    EXPECT_EQ(folder.removeMember(ObjectTag(2, 7, 3)), -1);
    EXPECT_EQ(objectNumbers(folder), (std::vector<qint32>{1, 4, 3, 5, 3, 3}));

    folder.insertChildFolder(4, -1);
    folder.insertChildFolder(7, -1);
    EXPECT_EQ(folder.insertChildFolder(12, 0), 0);
    EXPECT_EQ(folder.children(), (std::vector<qint32>{12, 4, 7}));
    EXPECT_EQ(folder.insertChildFolder(7, 0), 2);
    EXPECT_EQ(folder.insertChildFolder(8, 3), 3);
    EXPECT_EQ(folder.removeChildFolder(9), -1);
    EXPECT_EQ(folder.removeChildFolder(4), 1);
    EXPECT_EQ(folder.children(), (std::vector<qint32>{12, 7, 8}));
}

TEST(ObjectFolder, CloneSharesNothing)
{
    ObjectFolder folder = filledFolder();
    folder.setObjectId(6);
    const auto copy = folder.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    folder.clearContents();
    folder.setName(QStringLiteral("Other"));
    const auto &cloned = static_cast<const ObjectFolder &>(*copy);
    expectSameFolder(cloned, filledFolder());
}

TEST(ObjectFolder, CurrentFormGoldenBytesAndRoundTrip)
{
    ObjectFolder folder;
    folder.setName(QStringLiteral("A"));
    folder.insertMember(ObjectTag(0, 6, 258), -1);
    folder.insertChildFolder(4, -1);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { folder.save(out); });
    const QByteArray expected = "00000002" "0041"                         // name "A"
                                "001f" "00000001"                         // QList of one member
                                "0037" "00000006" "00000102" "00000000"   // ObjectTag: array, object, database
                                "ffffffff"                                // parent: none
                                "001f" "00000001" "00000004";             // children
    EXPECT_EQ(current.content().toHex(), expected);

    for (const ObjectFolder &stored : {ObjectFolder(), filledFolder()}) {
        const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(stored));
        ASSERT_NE(dynamic_cast<ObjectFolder *>(loaded.get()), nullptr);
        expectSameFolder(static_cast<ObjectFolder &>(*loaded), stored);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("folder.txt"));
        ArchiveRoundTrip::storeText(stored, path);
        const auto fromText = ArchiveRoundTrip::restoreText(path);
        ASSERT_NE(dynamic_cast<ObjectFolder *>(fromText.get()), nullptr);
        expectSameFolder(static_cast<ObjectFolder &>(*fromText), stored);
    }
}

// The form has no version gate; load replaces both lists; a hostile count
// fails before anything is allocated for it.
TEST(ObjectFolder, LoadReplacesListsAndRefusesHostileCounts)
{
    for (const quint16 version : {quint16(1), Archive::kCurrentFormatVersion}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.with([](OutStream &out) { filledFolder().save(out); });
        old.read([](InStream &in) {
            ObjectFolder folder = filledFolder();
            folder.insertMember(ObjectTag(0, 55, 1), -1);
            folder.insertChildFolder(77, -1);
            folder.load(in);
            expectSameFolder(folder, filledFolder());
        });
    }
    for (const bool inChildren : {false, true}) {
        SCOPED_TRACE(inChildren);
        LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
        old << QString();
        if (inChildren) {
            old.begin(StreamCode::QtList) << quint32(0);
            old.end(StreamCode::QtList) << quint32(0xFFFFFFFFu);
        }
        old.begin(StreamCode::QtList) << quint32(0xFFFFFFFFu);
        old.end(StreamCode::QtList);
        old.read([](InStream &in) {
            ObjectFolder folder;
            EXPECT_THROW(folder.load(in), std::runtime_error);
        });
    }
}

namespace {

// A small tree of array 28: root 0 holds 5 and 6, 5 holds 12, 12 holds 13;
// root 1 is empty.
class ObjectFolderMove : public FixupTestDatabase
{
protected:
    ObjectFolderMove()
    {
        put(0, -1, {5, 6});
        put(5, 0, {12});
        put(6, 0, {});
        put(12, 5, {13});
        put(13, 12, {});
        put(1, -1, {});
        // Damaged data: 20 and 21 are each other's parent.
        put(20, 21, {21});
        put(21, 20, {20});
    }

    void put(quint32 number, qint32 parent, const std::vector<qint32> &children)
    {
        ObjectFolder folder;
        folder.setParent(parent);
        for (qint32 child : children)
            folder.insertChildFolder(child, -1);
        add(folder, number);
    }

    bool move(qint32 folder, qint32 newParent, int index = -1)
    {
        bool moved = false;
        inTransaction([&] { moved = ObjectFolder::moveFolder(ObjectFolder::kArrayId, folder, newParent, index, m_db); });
        return moved;
    }

    std::vector<qint32> childrenOf(quint32 number) const { return get<ObjectFolder>(number)->children(); }
};

} // namespace

// A move that would put a folder below itself is refused and changes
// nothing: otherwise the parent chain becomes a loop and the subtree leaves
// its root.
TEST_F(ObjectFolderMove, RefusesLoopsAndMissingOrRootFolders)
{
    const struct
    {
        const char *what;
        qint32 folder;
        qint32 newParent;
    } refused[] = {
        {"into itself", 5, 5},
        {"into its child", 5, 12},
        {"into a deeper descendant", 5, 13},
        {"a root", 1, 6},
        {"into a folder already in a loop with it", 20, 21},
        {"a missing folder", 40, 6},
        {"into a missing folder", 12, 40},
        {"into no folder", 12, -1},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(move(row.folder, row.newParent));
        EXPECT_EQ(childrenOf(0), (std::vector<qint32>{5, 6}));
        EXPECT_EQ(childrenOf(5), (std::vector<qint32>{12}));
        EXPECT_EQ(childrenOf(12), (std::vector<qint32>{13}));
        EXPECT_EQ(get<ObjectFolder>(5)->parent(), 0);
        EXPECT_EQ(get<ObjectFolder>(12)->parent(), 5);
    }
}

TEST_F(ObjectFolderMove, MovesBetweenParentsAndReorders)
{
    ASSERT_TRUE(move(12, 6));
    EXPECT_EQ(get<ObjectFolder>(12)->parent(), 6);
    EXPECT_TRUE(childrenOf(5).empty());
    EXPECT_EQ(childrenOf(6), (std::vector<qint32>{12}));
    EXPECT_EQ(childrenOf(12), (std::vector<qint32>{13})) << "the subtree moves along";
    EXPECT_TRUE(ObjectFolder::isAncestor(ObjectFolder::kArrayId, 6, 13, m_db));

    // Now 5 is a leaf beside 6: moving 5 below 13 is no loop.
    ASSERT_TRUE(move(5, 13));
    EXPECT_EQ(childrenOf(0), (std::vector<qint32>{6}));
    EXPECT_FALSE(move(6, 5)) << "6 is an ancestor of 5 now";

    ASSERT_TRUE(move(5, 13, 0));
    EXPECT_EQ(childrenOf(13), (std::vector<qint32>{5})) << "a move within the same parent keeps one entry";
    ASSERT_TRUE(move(6, 20)) << "a loop elsewhere ends the walk without a hang";
    EXPECT_EQ(get<ObjectFolder>(6)->parent(), 20);

    EXPECT_THROW(ObjectFolder::moveFolder(ObjectFolder::kArrayId, 12, 0, -1, m_db), Archive::archive_exception)
        << "no open transaction";
}
