#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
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
    for (const ObjectTag &item : folder.items())
        numbers.push_back(item.objectNumber());
    return numbers;
}

void expectSameFolder(const ObjectFolder &a, const ObjectFolder &b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.parent(), b.parent());
    EXPECT_EQ(a.children(), b.children());
    ASSERT_EQ(a.items().size(), b.items().size());
    for (std::size_t i = 0; i < a.items().size(); ++i)
        EXPECT_TRUE(ObjectFolder::sameItem(a.items()[i], b.items()[i])) << i;
}

ObjectFolder filledFolder()
{
    ObjectFolder folder;
    folder.setName(QStringLiteral("Façades"));
    folder.setParent(2);
    folder.addItem(ObjectTag(0, 6, 14), -1);
    folder.addItem(ObjectTag(0, 6, 3), -1);
    folder.addItem(ObjectTag(1, 7, 3), -1);
    folder.insertChild(9, -1);
    folder.insertChild(5, 0);
    return folder;
}

} // namespace

TEST(ObjectFolder, DefaultsAndClear)
{
    ObjectFolder folder;
    EXPECT_TRUE(folder.name().isEmpty());
    EXPECT_EQ(folder.parent(), -1);
    EXPECT_TRUE(folder.items().empty());
    EXPECT_TRUE(folder.children().empty());

    folder = filledFolder();
    folder.clear();
    EXPECT_TRUE(folder.items().empty());
    EXPECT_TRUE(folder.children().empty());
    EXPECT_EQ(folder.name(), QStringLiteral("Façades"));
    EXPECT_EQ(folder.parent(), 2);
}

TEST(ObjectFolder, InsertAndRemovePositions)
{
    ObjectFolder folder;
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 1), 0), 0);
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 2), -1), 1);
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 3), 5), 2) << "past the end appends";
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 3), 0), 2) << "an equal item stays where it is";
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 4), 1), 1);
    EXPECT_EQ(folder.addItem(ObjectTag(0, 7, 5), -7), 4) << "any negative position appends";
    EXPECT_EQ(objectNumbers(folder), (std::vector<qint32>{1, 4, 2, 3, 5}));
    // Equal means all three numbers: the same object number in another array
    // or database is another item.
    EXPECT_EQ(folder.addItem(ObjectTag(0, 10, 3), -1), 5);
    EXPECT_EQ(folder.addItem(ObjectTag(1, 7, 3), -1), 6);

    EXPECT_EQ(folder.removeItem(ObjectTag(0, 7, 2)), 2);
    EXPECT_EQ(folder.removeItem(ObjectTag(0, 7, 2)), -1);
    EXPECT_EQ(folder.removeItem(ObjectTag(2, 7, 3)), -1);
    EXPECT_EQ(objectNumbers(folder), (std::vector<qint32>{1, 4, 3, 5, 3, 3}));

    folder.insertChild(4, -1);
    folder.insertChild(7, -1);
    EXPECT_EQ(folder.insertChild(12, 0), 0);
    EXPECT_EQ(folder.children(), (std::vector<qint32>{12, 4, 7}));
    EXPECT_EQ(folder.insertChild(7, 0), 2);
    EXPECT_EQ(folder.insertChild(8, 3), 3);
    EXPECT_EQ(folder.removeChild(9), -1);
    EXPECT_EQ(folder.removeChild(4), 1);
    EXPECT_EQ(folder.children(), (std::vector<qint32>{12, 7, 8}));
}

TEST(ObjectFolder, CloneSharesNothing)
{
    ObjectFolder folder = filledFolder();
    folder.setObjectId(6);
    const auto copy = folder.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    folder.clear();
    folder.setName(QStringLiteral("Other"));
    const auto &cloned = static_cast<const ObjectFolder &>(*copy);
    expectSameFolder(cloned, filledFolder());
}

TEST(ObjectFolder, CurrentFormGoldenBytesAndRoundTrip)
{
    ObjectFolder folder;
    folder.setName(QStringLiteral("A"));
    folder.addItem(ObjectTag(0, 6, 258), -1);
    folder.insertChild(4, -1);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { folder.save(out); });
    const QByteArray expected = "00000002" "0041"                         // name "A"
                                "001f" "00000001"                         // QList of one item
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
            folder.addItem(ObjectTag(0, 55, 1), -1);
            folder.insertChild(77, -1);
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
