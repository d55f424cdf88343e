// Browser model paths: items, editing, ordering, the group and coloured-row
// look-ups, and the stored form.

#include "components/lx_engine/programming/BrowserModelPath.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

BrowserModelPath pathOf(const std::vector<quint64> &items)
{
    BrowserModelPath path;
    for (const quint64 item : items)
        path.append(item);
    return path;
}

// A database holding groups under the given ids (array 5 only).
class BrowserModelPathGroups : public ::testing::Test
{
protected:
    BrowserModelPathGroups()
    {
        static const std::array<Archive::ArrayInfo, 2> table{{
            {Group::kArrayId, Archive::ArrayInfo::kBinaryForm, QStringLiteral("groups"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~BrowserModelPathGroups() override { Archive::closeDatabase(m_db); }

    void addGroup(Archive::ObjectId id)
    {
        Archive::Transaction transaction(m_db);
        Archive::createObject(Group::kArrayId, id, Archive::ObjectPtr<Group>::make(Group()), m_db);
        transaction.commit();
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST(BrowserModelPath, ItemsAreLittleEndianWords)
{
    const quint64 group = BrowserModelPath::makeItem(3, 0x0102);
    // Byte 0 the kind, byte 1 the id's high byte, byte 2 its low byte.
    EXPECT_EQ(group, 0x020103u);
    EXPECT_EQ(BrowserModelPath::kindOf(group), 3);
    EXPECT_EQ(BrowserModelPath::idOf(group), 0x0102);

    const BrowserModelPath path = pathOf({group, 0x8877665544332211u});
    EXPECT_EQ(path.bytes().toHex(), QByteArray("0301020000000000" "1122334455667788"));
    EXPECT_EQ(path.count(), 2);
    EXPECT_EQ(path.item(1), 0x8877665544332211u);
    EXPECT_EQ(path.last(), 0x8877665544332211u);
    EXPECT_EQ(path.item(path.count()), 0u);
    EXPECT_EQ(path.item(-1), 0u);
    EXPECT_TRUE(path.contains(group));
    EXPECT_FALSE(path.contains(0));

    const BrowserModelPath empty;
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.last(), 0u);
    EXPECT_EQ(empty.item(0), 0u);

    // Stray bytes short of an item form none.
    const BrowserModelPath stray(QByteArray::fromHex("0301020000000000" "0102"));
    EXPECT_EQ(stray.count(), 1);
    EXPECT_EQ(stray.last(), group);
}

TEST(BrowserModelPath, RemoveLast)
{
    struct Case
    {
        int n;
        int remaining;
    };
    for (const Case c : {Case{0, 3}, Case{-1, 3}, Case{1, 2}, Case{3, 0}, Case{4, 0}}) {
        SCOPED_TRACE(c.n);
        BrowserModelPath path = pathOf({1, 2, 3});
        path.removeLast(c.n);
        EXPECT_EQ(path.count(), c.remaining);
        EXPECT_EQ(path.bytes().size(), c.remaining * 8);
        EXPECT_EQ(path.last(), quint64(c.remaining));
    }
}

TEST(BrowserModelPath, Ordering)
{
    struct Case
    {
        const char *name;
        BrowserModelPath a;
        BrowserModelPath b;
        std::strong_ordering order;
    };
    const std::vector<Case> cases = {
        {"empty before non-empty", BrowserModelPath(), pathOf({0}), std::strong_ordering::less},
        {"empty equals empty", BrowserModelPath(), BrowserModelPath(), std::strong_ordering::equal},
        {"prefix before longer path", pathOf({5, 6}), pathOf({5, 6, 0}), std::strong_ordering::less},
        {"first unequal item decides", pathOf({5, 9}), pathOf({5, 6, 7}), std::strong_ordering::greater},
        {"items compare unsigned", pathOf({0x8000000000000000u}), pathOf({1}), std::strong_ordering::greater},
        {"whole words, not bytes", pathOf({0x0100}), pathOf({0x02}), std::strong_ordering::greater},
        {"equal paths", pathOf({1, 2}), pathOf({1, 2}), std::strong_ordering::equal},
        {"stray bytes break the tie", BrowserModelPath(QByteArray(8, 0) + "a"), pathOf({0}),
         std::strong_ordering::greater},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a <=> c.b, c.order);
        EXPECT_EQ(c.b <=> c.a, 0 <=> (c.a <=> c.b));
        EXPECT_EQ(c.a == c.b, c.order == 0);
    }
}

TEST(BrowserModelPath, FirstOfKind21)
{
    EXPECT_EQ(pathOf({}).firstOfKind21(), 0u);
    EXPECT_EQ(pathOf({BrowserModelPath::makeItem(3, 4), BrowserModelPath::makeItem(22, 4)}).firstOfKind21(), 0u);
    EXPECT_EQ(pathOf({BrowserModelPath::makeItem(3, 4), BrowserModelPath::makeItem(21, 7), BrowserModelPath::makeItem(21, 8)})
                  .firstOfKind21(),
              BrowserModelPath::makeItem(21, 7));
}

TEST_F(BrowserModelPathGroups, FirstGroupItemSkipsMissingAndReservedGroups)
{
    addGroup(0);
    addGroup(7);
    addGroup(9);
    const quint64 reserved = BrowserModelPath::makeItem(3, 0);
    const quint64 none = BrowserModelPath::makeItem(3, 65535);
    const quint64 missing = BrowserModelPath::makeItem(3, 5);
    const quint64 otherKind = BrowserModelPath::makeItem(21, 9);
    const quint64 seven = BrowserModelPath::makeItem(3, 7);
    const quint64 nine = BrowserModelPath::makeItem(3, 9);

    EXPECT_EQ(pathOf({reserved, none, missing, otherKind, seven, nine}).firstGroupItem(m_db), seven);
    EXPECT_EQ(pathOf({nine, seven}).firstGroupItem(m_db), nine);
    EXPECT_EQ(pathOf({reserved, none, missing, otherKind}).firstGroupItem(m_db), 0u);
    EXPECT_EQ(BrowserModelPath().firstGroupItem(m_db), 0u);
    for (const quint16 id : {quint16(0), quint16(65532), quint16(65533), quint16(65534), quint16(65535)})
        EXPECT_TRUE(BrowserModelPath::isReservedGroupId(id)) << id;
    EXPECT_FALSE(BrowserModelPath::isReservedGroupId(65531));
}

TEST(BrowserModelPath, StoredForm)
{
    const BrowserModelPath path = pathOf({BrowserModelPath::makeItem(3, 7), 0xFFFFFFFFFFFFFFFFu});
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(path), path);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(BrowserModelPath()), BrowserModelPath());

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    Archive::writeValue(out, path);
    out.setDevice(nullptr);
    // Element 269 around the archive's byte array form.
    EXPECT_EQ(bytes.left(2).toHex(), QByteArray("010d"));
    BrowserModelPath loaded;
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) { Archive::readValue(in, loaded); }));
    EXPECT_EQ(loaded, path);

    const QVariant variant = QVariant::fromValue(path);
    EXPECT_EQ(variant.value<BrowserModelPath>(), path);
}
