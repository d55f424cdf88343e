#include "components/lx_engine/programming/Group.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace {

using Kind = Group::ContentKind;

FixtureModelKey modelKey(quint32 manufacturer, quint32 model, quint32 mode)
{
    return *FixtureModelKey::fromIds(manufacturer, model, mode);
}

void expectSameGroup(const Group &a, const Group &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.colourIndex(), b.colourIndex());
    EXPECT_EQ(a.colourValue(), b.colourValue());
    EXPECT_EQ(a.contentKind(), b.contentKind());
    EXPECT_EQ(a.dynamicContents() ? std::optional(*a.dynamicContents()) : std::nullopt,
              b.dynamicContents() ? std::optional(*b.dynamicContents()) : std::nullopt);
    EXPECT_EQ(a.space(), b.space());
    EXPECT_EQ(a.spacePixelMatrix(), b.spacePixelMatrix());
    EXPECT_EQ(a.keys(), b.keys());
}

// --- Writers of the older stored forms -----------------------------------

void oldIdentity(LegacyStreamBuilder &b, quint32 number, const QString &name)
{
    if (b.version() < Group::kUserObjectIdVersion) {
        b << number << name;
    } else {
        b.begin(UserObjectId::kRecordTag) << number << name;
        b.end(UserObjectId::kRecordTag);
    }
}

// Two words before 266 (manufacturer, model x 64 + mode), with the element
// from 264 on; three words after. Null: the invalid key.
void oldModelKey(LegacyStreamBuilder &b, std::optional<FixtureModelKey> key)
{
    const bool tagged = b.version() >= FixtureModelKey::kElementVersion;
    if (tagged)
        b.begin(FixtureModelKey::kTypeCode);
    if (b.version() >= FixtureModelKey::kThreeWordVersion) {
        if (key)
            b << quint16(key->manufacturerId()) << quint16(key->modelId()) << quint16(key->modeId());
        else
            b << quint16(0x7FFF) << quint16(0x3FF) << quint16(0xFFFF);
    } else if (key) {
        b << quint16(key->manufacturerId()) << quint16(key->modelId() * 64 + key->modeId());
    } else {
        b << quint16(0xFFFF) << quint16(0xFFFF);
    }
    if (tagged)
        b.end(FixtureModelKey::kTypeCode);
}

void oldKeys(LegacyStreamBuilder &b, const std::vector<quint64> &keys)
{
    b.begin(StreamCode::Vector) << quint32(keys.size());
    for (quint64 key : keys) {
        b.begin(FixOrGroupKey::kTypeCode) << qint64(key);
        b.end(FixOrGroupKey::kTypeCode);
    }
    b.end(StreamCode::Vector);
}

// One older group: `colour` writes the colour part (nothing before 522),
// `content` the content part; the identity is number 9, "G", and the keys
// `keys`.
struct OldGroup
{
    const char *name;
    quint16 version;
    quint32 objectNumber;
    std::function<void(LegacyStreamBuilder &)> colour;
    std::function<void(LegacyStreamBuilder &)> content;
    std::vector<quint64> keys;
    std::function<void(const Group &)> expect;
};

std::unique_ptr<Group> loadOld(const OldGroup &row)
{
    LegacyStreamBuilder b(row.version);
    b.setContext(row.objectNumber);
    b.begin(Group::kTypeCode);
    oldIdentity(b, 9, QStringLiteral("G"));
    if (row.colour)
        row.colour(b);
    if (row.content)
        row.content(b);
    oldKeys(b, row.keys);
    b.end(Group::kTypeCode);
    return b.loadObjectAs<Group>();
}

auto kindByte(quint8 kind)
{
    return [kind](LegacyStreamBuilder &b) { b << kind; };
}
auto colourWord(quint32 word)
{
    return [word](LegacyStreamBuilder &b) { b << word; };
}
auto colourByte(quint8 byte)
{
    return [byte](LegacyStreamBuilder &b) { b << byte; };
}
auto colourVariant(quint8 index, qint32 value)
{
    return [index, value](LegacyStreamBuilder &b) { b << index << value; };
}
auto legacyKey(std::optional<FixtureModelKey> key = std::nullopt)
{
    return [key](LegacyStreamBuilder &b) { oldModelKey(b, key); };
}
auto expectColour(quint8 index, qint32 value)
{
    return [index, value](const Group &g) {
        EXPECT_EQ(g.colourIndex(), index);
        EXPECT_EQ(g.colourValue(), value);
    };
}
auto expectKind(Kind kind)
{
    return [kind](const Group &g) { EXPECT_EQ(g.contentKind(), kind); };
}

// A database with the arrays the group lookups reach.
class GroupRulesDatabase : public ::testing::Test
{
protected:
    GroupRulesDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 5> table{{
            {Fixture::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fixtures"), 0},
            {FixtureElement::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("elements"), 0},
            {FixtureModel::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("models"), 0},
            {Group::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("groups"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~GroupRulesDatabase() override { Archive::closeDatabase(m_db); }

    void inTransaction(const std::function<void()> &edit)
    {
        Archive::Transaction transaction(m_db);
        edit();
        transaction.commit();
    }

    // A group under `number` holding `keys`.
    void addGroup(Archive::ObjectId number, const std::vector<FixOrGroupKey> &keys,
                  const std::function<void(Group &)> &setUp = {})
    {
        inTransaction([&] {
            auto group = Archive::ObjectPtr<Group>::make();
            for (const FixOrGroupKey &key : keys)
                group->insertKey(key);
            if (setUp)
                setUp(*group);
            Archive::ObjectId id = number;
            Archive::createObject(Group::kArrayId, id, group, m_db);
        });
    }

    // A fixture under `number` with `elementCount` elements; answers their
    // numbers.
    std::vector<quint32> addFixture(Archive::ObjectId number, int elementCount)
    {
        FixtureModel model;
        model.setElements(std::vector<FixtureModelElement>(size_t(elementCount)));
        Archive::ObjectId modelId = Archive::kAnyObject;
        Archive::ObjectId fixtureId = number;
        inTransaction([&] {
            Archive::createObject(FixtureModel::kArrayId, modelId, Archive::ObjectPtr<FixtureModel>::make(model), m_db);
            Archive::createObject(Fixture::kArrayId, fixtureId, Archive::ObjectPtr<Fixture>::make(), m_db);
        });
        inTransaction([&] { Archive::editObject<Fixture>(fixtureId, m_db)->setModel(qint32(modelId), m_db); });
        return Archive::getObject<Fixture>(fixtureId, m_db)->elementIds();
    }

    Archive::ConstObjectPtr<Group> group(Archive::ObjectId number) const
    {
        return Archive::getObject<Group>(number, m_db);
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST(FixOrGroupKey, ByteLayoutOfEachKind)
{
    const FixOrGroupKey element = FixOrGroupKey::fixtureElement(0x0102, 0x0304);
    EXPECT_EQ(element.value(), 0x0403020102ull);
    EXPECT_EQ(element.kind(), FixOrGroupKey::kFixtureElement);
    EXPECT_EQ(element.number(), 0x0102);
    EXPECT_EQ(element.elementNumber(), 0x0304);

    const FixOrGroupKey second = FixOrGroupKey::fixtureSecondForm(300, 0xAB);
    EXPECT_EQ(second.value(), 0xAB2C0107ull);
    EXPECT_EQ(second.number(), 300);
    EXPECT_EQ(second.extraByte(), 0xAB);
    EXPECT_EQ(FixOrGroupKey::fromValue(0x8877665544332211ull).byte(7), 0x88);
}

TEST(FixOrGroupKey, RoundTripsEveryBitInBinaryAndText)
{
    for (quint64 value : {0ull, 0x0403020102ull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000007ull}) {
        SCOPED_TRACE(value);
        const FixOrGroupKey key = FixOrGroupKey::fromValue(value);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(key), key);

        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
            out.setDevice(&buffer);
            Archive::writeValue(out, key);
            out.setDevice(nullptr);
        }
        // Tag 127, then the value big-endian.
        QByteArray expected = QByteArray::fromHex("007F");
        for (int i = 7; i >= 0; --i)
            expected.append(char(key.byte(i)));
        EXPECT_EQ(bytes, expected);
        FixOrGroupKey loaded;
        EXPECT_FALSE(ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) { Archive::readValue(in, loaded); }));
        EXPECT_EQ(loaded, key);
    }
}

TEST(GroupSpaceContent, RoundTripsAndDefaultsToNone)
{
    EXPECT_EQ(Group::SpaceContent(), Group::SpaceContent(-1, -1));
    for (const Group::SpaceContent &content : {Group::SpaceContent(), Group::SpaceContent(7, 0x7FFFFFFF)}) {
        SCOPED_TRACE(content.spaceNumber());
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(content), content);
    }
}

TEST(Group, DefaultsAndSetters)
{
    Group group;
    EXPECT_EQ(group.contentKind(), Kind::StaticList);
    EXPECT_TRUE(group.isUserGroup());
    EXPECT_EQ(group.colourIndex(), Group::kColourValueIndex);
    EXPECT_EQ(group.colourValue(), 0);
    EXPECT_EQ(group.colourTag(), -1);
    EXPECT_EQ(group.dynamicContents(), nullptr);
    EXPECT_EQ(group.space(), -1);
    EXPECT_EQ(group.spacePixelMatrix(), -1);

    group.setColourTag(4);
    EXPECT_EQ(group.colourTag(), 4);
    group.setColourTag(-1);
    EXPECT_EQ(group.colourIndex(), Group::kColourTagIndex);
    EXPECT_EQ(group.colourTag(), -1);
    group.setColourValue(0xFF8800);
    EXPECT_EQ(group.colourTag(), -1); // a plain colour is no tag, whatever its value

    const FixtureModelKey key = modelKey(12, 34, 5);
    EXPECT_EQ(group.setFixtureModel(key), key);
    ASSERT_NE(group.dynamicContents(), nullptr);
    EXPECT_EQ(*group.dynamicContents(), key);
    EXPECT_TRUE(group.isModelGroup());
    group.setBuiltIn(false); // only a built-in group becomes a list
    EXPECT_TRUE(group.isModelGroup());
    group.setSpaceContent(Group::SpaceContent(3, 8));
    EXPECT_EQ(group.dynamicContents(), nullptr); // one payload at a time
    EXPECT_TRUE(group.isSpaceGroup());
    EXPECT_EQ(group.space(), 3);
    EXPECT_EQ(group.spacePixelMatrix(), 8);
    group.setBuiltIn(true);
    EXPECT_TRUE(group.isBuiltIn());
    EXPECT_EQ(group.space(), -1);
    group.setBuiltIn(false);
    EXPECT_TRUE(group.isUserGroup());
}

TEST(Group, KeyListOperations)
{
    const FixOrGroupKey a(1, 10), b(1, 20), c(3, 30), d(2, 40);
    struct Insert
    {
        int position;
        std::vector<FixOrGroupKey> expected;
    };
    const Insert inserts[] = {
        {-1, {a, b, c, d}}, {3, {a, b, c, d}}, {99, {a, b, c, d}}, {0, {d, a, b, c}}, {2, {a, b, d, c}},
    };
    for (const Insert &row : inserts) {
        SCOPED_TRACE(row.position);
        Group group;
        for (const FixOrGroupKey &key : {a, b, c})
            group.insertKey(key);
        group.insertKey(d, row.position);
        EXPECT_EQ(group.keys(), row.expected);
    }

    Group group;
    for (const FixOrGroupKey &key : {a, b, c, d, b})
        group.insertKey(key);
    EXPECT_TRUE(group.contains(c));
    EXPECT_EQ(group.indexOfKey(b), 1);
    EXPECT_EQ(group.indexOfKey(FixOrGroupKey(1, 99)), -1);
    // Same kind and number, another byte: a different key.
    EXPECT_FALSE(group.contains(FixOrGroupKey::fromValue(a.value() | 1ull << 40)));
    EXPECT_EQ(group.removeKey(FixOrGroupKey(1, 99)), -1);
    EXPECT_EQ(group.keys().size(), 5u);
    EXPECT_EQ(group.removeKey(b), 1); // the first copy
    EXPECT_EQ(group.keys(), (std::vector<FixOrGroupKey>{a, c, d, b}));
    group.removeKeysIf([](const FixOrGroupKey &key) { return key.kind() == FixOrGroupKey::kFixture; });
    EXPECT_EQ(group.keys(), (std::vector<FixOrGroupKey>{c, d}));
}

TEST(Group, ReservedNumbers)
{
    for (uint number : {0u, 1u, 2u, 65532u, 65533u, 65534u, 65535u})
        EXPECT_TRUE(Group::isReservedNumber(number)) << number;
    for (uint number : {3u, 100u, 65531u, 65536u, 0x10002u, 0xFFFFFFFFu})
        EXPECT_FALSE(Group::isReservedNumber(number)) << number;
}

TEST(Group, CloneIsDeepWithoutObjectNumber)
{
    Group group;
    group.setObjectId(12);
    group.setName(QStringLiteral("Front"));
    group.setSpaceContent(Group::SpaceContent(4, 5));
    group.insertKey(FixOrGroupKey(1, 2));
    std::unique_ptr<Archive::ObjectBase> copy = group.clone();
    group.insertKey(FixOrGroupKey(1, 3));
    auto *cloned = dynamic_cast<Group *>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->objectId(), Archive::kNoObject);
    EXPECT_EQ(cloned->keys(), std::vector<FixOrGroupKey>{FixOrGroupKey(1, 2)});
    EXPECT_EQ(cloned->space(), 4);
    EXPECT_EQ(cloned->name(), QStringLiteral("Front"));
}

TEST(Group, EveryKindRoundTripsBinaryAndText)
{
    const std::function<void(Group &)> kinds[] = {
        [](Group &g) { g.setColourValue(-1); },
        [](Group &g) {
            g.setBuiltIn(true);
            g.setColourTag(-1);
        },
        [](Group &g) {
            g.setFixtureModel(modelKey(32767, 1023, 127));
            g.setColourTag(99);
        },
        [](Group &g) {
            g.setSpaceContent(Group::SpaceContent(-1, 0x7FFFFFFF));
            g.insertKey(FixOrGroupKey::fixtureSecondForm(0xFFFF, 0xFF));
        },
    };
    QTemporaryDir folder;
    for (const auto &setUp : kinds) {
        Group group;
        group.setNumber(-7);
        group.setName(QStringLiteral("Stage <left> & \"right\""));
        group.insertKey(FixOrGroupKey(FixOrGroupKey::kFixture, 0x1234));
        group.insertKey(FixOrGroupKey::fromValue(0xFFEEDDCCBBAA9988ull));
        setUp(group);
        SCOPED_TRACE(int(group.contentKind()));

        const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(group));
        ASSERT_TRUE(dynamic_cast<Group *>(binary.get()));
        expectSameGroup(*dynamic_cast<Group *>(binary.get()), group);

        const QString path = folder.filePath(QStringLiteral("group.txt"));
        ArchiveRoundTrip::storeText(group, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_TRUE(dynamic_cast<Group *>(text.get()));
        expectSameGroup(*dynamic_cast<Group *>(text.get()), group);
    }
}

TEST(Group, SaveWritesTheCurrentFormByteForByte)
{
    Group group;
    group.setNumber(5);
    group.setName(QStringLiteral("A"));
    group.setColourTag(4);
    group.setSpaceContent(Group::SpaceContent(9, 11));
    group.insertKey(FixOrGroupKey::fixtureSecondForm(0x0102, 0x03));
    EXPECT_EQ(ArchiveRoundTrip::store(group).toHex(),
              QByteArray("007E"                          // Group
                         "01B9" "00000005" "00000002" "0041" // UserObjectId 5 "A"
                         "01" "00000004"                 // colour tag 4
                         "03" "02C8" "00000009" "0000000B" // space-bound: space 9, matrix 11
                         "0006" "00000001"               // vector of one key
                         "007F" "0000000003020107")
                  .toLower());

    Group model;
    model.setFixtureModel(modelKey(1, 2, 3));
    EXPECT_EQ(ArchiveRoundTrip::store(model).toHex(),
              QByteArray("007E" "01B9" "00000000" "FFFFFFFF" "00" "00000000" // null name
                         "02" "01A5" "0001" "0002" "0003" // model key 1/2/3
                         "0006" "00000000")
                  .toLower());
}

TEST(Group, OldFormsAtEveryVersionGate)
{
    const FixOrGroupKey fixture(FixOrGroupKey::kFixture, 4);
    const std::vector<OldGroup> rows = {
        // Identity: bare below 300, line feeds become spaces.
        {"identity 299", 299, 5, nullptr, legacyKey(), {},
         [](const Group &g) {
             EXPECT_EQ(g.number(), 9);
             EXPECT_EQ(g.name(), QStringLiteral("G"));
         }},
        {"identity 300", 300, 5, nullptr, legacyKey(), {},
         [](const Group &g) { EXPECT_EQ(g.name(), QStringLiteral("G")); }},
        // Colour.
        {"no colour 521", 521, 5, nullptr, legacyKey(), {}, expectColour(0, 0)},
        {"tag byte 522", 522, 5, colourByte(6), legacyKey(), {}, expectColour(1, 6)},
        {"tag byte 0", 522, 5, colourByte(0), legacyKey(), {}, expectColour(1, -1)},
        {"tag byte 7", 600, 5, colourByte(7), legacyKey(), {}, expectColour(1, -1)},
        {"tag byte 6", 600, 5, colourByte(6), legacyKey(), {}, expectColour(1, 6)},
        {"tag byte 685", 685, 5, colourByte(1), legacyKey(), {}, expectColour(1, 1)},
        {"word 686 plain", 686, 5, colourWord(0xFF8800), legacyKey(), {}, expectColour(0, 0xFF8800)},
        {"word 690 plain", 690, 5, colourWord(0xFF8800), legacyKey(), {}, expectColour(0, 0xFF8800)},
        {"word 690 tag 3", 690, 5, colourWord(0x1000003), legacyKey(), {}, expectColour(1, 3)},
        {"word 690 tag 9", 690, 5, colourWord(0x1000009), legacyKey(), {}, expectColour(1, -1)},
        {"word 772 top byte", 772, 5, colourWord(0xFF000002), kindByte(0), {}, expectColour(1, 2)},
        {"variant 773", 773, 5, colourVariant(0, -5), kindByte(0), {}, expectColour(0, -5)},
        {"variant 773 tag", 773, 5, colourVariant(1, 42), kindByte(0), {}, expectColour(1, 42)},
        // Content before 696: a model key decides.
        {"key 263 no element", 263, 5, nullptr, legacyKey(modelKey(12, 3, 2)), {},
         [](const Group &g) {
             ASSERT_TRUE(g.isModelGroup());
             EXPECT_EQ(*g.dynamicContents(), modelKey(12, 3, 2));
         }},
        {"key 264 element", 264, 5, nullptr, legacyKey(modelKey(12, 3, 2)), {},
         [](const Group &g) {
             ASSERT_TRUE(g.isModelGroup());
             EXPECT_EQ(*g.dynamicContents(), modelKey(12, 3, 2));
         }},
        {"key 695 three words", 695, 5, colourWord(0), legacyKey(modelKey(12, 3, 2)), {}, expectKind(Kind::FixtureModel)},
        {"695 no manufacturer", 695, 5, colourWord(0), legacyKey(modelKey(0x7FFF, 3, 2)), {}, expectKind(Kind::StaticList)},
        {"695 invalid key", 695, 5, colourWord(0), legacyKey(), {}, expectKind(Kind::StaticList)},
        {"695 reserved 2", 695, 2, colourWord(0), legacyKey(modelKey(12, 3, 2)), {}, expectKind(Kind::BuiltIn)},
        {"695 reserved 65532", 695, 65532, colourWord(0), legacyKey(), {}, expectKind(Kind::BuiltIn)},
        // Content from 696: the kind byte; reserved numbers forced built-in below 712.
        {"696 list", 696, 5, colourWord(0), kindByte(0), {}, expectKind(Kind::StaticList)},
        {"696 reserved 0", 696, 0, colourWord(0), kindByte(0), {}, expectKind(Kind::BuiltIn)},
        {"700 reserved 1", 700, 1, colourWord(0), kindByte(0), {}, expectKind(Kind::BuiltIn)},
        {"711 reserved 65535", 711, 65535, colourWord(0), kindByte(0), {}, expectKind(Kind::BuiltIn)},
        {"712 reserved 1 kept", 712, 1, colourWord(0), kindByte(0), {}, expectKind(Kind::StaticList)},
        {"700 reserved 1 stored model kind", 700, 1, colourWord(0),
         [](LegacyStreamBuilder &b) {
             b << quint8(2);
             oldModelKey(b, modelKey(12, 3, 2));
         },
         {fixture.value()}, // the payload is read, so the keys still are
         [&](const Group &g) {
             EXPECT_TRUE(g.isBuiltIn());
             EXPECT_EQ(g.keys(), std::vector<FixOrGroupKey>{fixture});
         }},
        {"700 model kind", 700, 5, colourWord(0),
         [](LegacyStreamBuilder &b) {
             b << quint8(2);
             oldModelKey(b, modelKey(12, 3, 2));
         },
         {}, [](const Group &g) { EXPECT_EQ(*g.dynamicContents(), modelKey(12, 3, 2)); }},
        {"780 kind 9 reads nothing more", 780, 5, colourVariant(0, 0), kindByte(9), {fixture.value()},
         [&](const Group &g) {
             EXPECT_TRUE(g.isUserGroup());
             EXPECT_EQ(g.keys(), std::vector<FixOrGroupKey>{fixture});
         }},
        // Space content: the pixel matrix from 731 on.
        {"720 space", 720, 5, colourWord(0),
         [](LegacyStreamBuilder &b) {
             b << quint8(3);
             b.begin(GroupSpaceContent::kRecordTag) << qint32(6);
             b.end(GroupSpaceContent::kRecordTag);
         },
         {},
         [](const Group &g) {
             EXPECT_EQ(g.space(), 6);
             EXPECT_EQ(g.spacePixelMatrix(), -1);
         }},
        {"730 space", 730, 5, colourWord(0),
         [](LegacyStreamBuilder &b) {
             b << quint8(3);
             b.begin(GroupSpaceContent::kRecordTag) << qint32(6);
             b.end(GroupSpaceContent::kRecordTag);
         },
         {}, [](const Group &g) { EXPECT_EQ(g.spacePixelMatrix(), -1); }},
        {"731 space", 731, 5, colourWord(0),
         [](LegacyStreamBuilder &b) {
             b << quint8(3);
             b.begin(GroupSpaceContent::kRecordTag) << qint32(6) << qint32(14);
             b.end(GroupSpaceContent::kRecordTag);
         },
         {},
         [](const Group &g) {
             EXPECT_EQ(g.space(), 6);
             EXPECT_EQ(g.spacePixelMatrix(), 14);
         }},
        // Kind-7 keys kept their number in bytes 3-4 before 37.
        {"kind 7 at 30", 30, 5, nullptr, legacyKey(), {0xFF2C01000007ull, fixture.value()},
         [&](const Group &g) {
             ASSERT_EQ(g.keys().size(), 2u);
             EXPECT_EQ(g.keys()[0], FixOrGroupKey::fromValue(0xFF00002C0107ull)); // byte 5 stays
             EXPECT_EQ(g.keys()[0].number(), 300);
             EXPECT_EQ(g.keys()[0].elementNumber(), 0);
             EXPECT_EQ(g.keys()[1], fixture);
         }},
        {"kind 7 at 36", 36, 5, nullptr, legacyKey(), {0x2C01000007ull},
         [](const Group &g) { EXPECT_EQ(g.keys()[0].number(), 300); }},
        {"kind 7 at 37", 37, 5, nullptr, legacyKey(), {0x2C01000007ull},
         [](const Group &g) { EXPECT_EQ(g.keys()[0].value(), 0x2C01000007ull); }},
        {"kind 2 at 30 untouched", 30, 5, nullptr, legacyKey(), {0x2C01000002ull},
         [](const Group &g) { EXPECT_EQ(g.keys()[0].value(), 0x2C01000002ull); }},
    };
    for (const OldGroup &row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Group> group;
        EXPECT_NO_THROW(group = loadOld(row));
        ASSERT_TRUE(group);
        row.expect(*group);
    }
}

TEST(Group, LoadWithoutContextTreatsNoNumberAsReserved)
{
    // A version-700 group with stored kind 0 read without load context (a
    // paste, an import) has no number, so it stays a list.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.db"));
    {
        BinaryOutStream out(700);
        out.open(path);
        out.beginElement(UserObjectId::kRecordTag, true);
        out << quint32(1) << QStringLiteral("G");
        out.endElement(UserObjectId::kRecordTag);
        out << quint32(0) << quint8(0);
        out.beginElement(StreamCode::Vector, true);
        out << quint32(0);
        out.endElement(StreamCode::Vector);
        out.close();
    }
    BinaryInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    Group group;
    group.load(in);
    in.close();
    EXPECT_TRUE(group.isUserGroup());
}

TEST(Group, HostileStreamsFailTheLoadAndLeaveTheGroup)
{
    const auto currentGroup = [](const std::function<void(OutStream &)> &afterIdentity) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream s(ArchiveRoundTrip::kMemoryVersion);
        s.setDevice(&buffer);
        s.beginElement(UserObjectId::kRecordTag, true);
        s << quint32(1) << QStringLiteral("X");
        s.endElement(UserObjectId::kRecordTag);
        afterIdentity(s);
        s.setDevice(nullptr);
        return bytes;
    };
    const auto keyVector = [](OutStream &s, quint32 count) {
        s.beginElement(StreamCode::Vector, true);
        s << count;
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        std::optional<std::string> failure; // null: any failure text
    } rows[] = {
        {"colour index 2", currentGroup([](OutStream &s) { s << quint8(2) << qint32(0) << quint8(0); }),
         "Unhandled colour variant index"},
        {"colour index 255", currentGroup([](OutStream &s) { s << quint8(255) << qint32(0) << quint8(0); }),
         "Unhandled colour variant index"},
        {"huge key count", currentGroup([&](OutStream &s) {
             s << quint8(0) << qint32(0) << quint8(0);
             keyVector(s, 0xFFFFFFFFu);
         }),
         std::nullopt},
        {"key count beyond the keys", currentGroup([&](OutStream &s) {
             s << quint8(0) << qint32(0) << quint8(0);
             keyVector(s, 3);
             s.beginElement(FixOrGroupKey::kTypeCode, true);
             s << qint64(1);
             s.endElement(FixOrGroupKey::kTypeCode);
         }),
         std::nullopt},
        {"space kind without its element", currentGroup([&](OutStream &s) {
             s << quint8(0) << qint32(0) << quint8(3);
             keyVector(s, 0);
         }),
         std::nullopt},
        {"cut after the colour", currentGroup([](OutStream &s) { s << quint8(0) << qint32(0); }), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Group group;
        group.setName(QStringLiteral("kept"));
        group.insertKey(FixOrGroupKey(1, 1));
        const std::optional<std::string> failure =
            ArchiveRoundTrip::readFailure(row.bytes, [&](InStream &in) { group.load(in); });
        ASSERT_TRUE(failure.has_value());
        if (row.failure)
            EXPECT_EQ(*failure, *row.failure);
        EXPECT_EQ(group.name(), QStringLiteral("kept"));
        EXPECT_EQ(group.keys(), std::vector<FixOrGroupKey>{FixOrGroupKey(1, 1)});
    }
}

TEST_F(GroupRulesDatabase, CanInsertKeyRules)
{
    // 10 -> 11 -> 12 through group keys; 20 unrelated; 30 <-> 31 a stored cycle.
    addGroup(10, {FixOrGroupKey(FixOrGroupKey::kGroup, 11)});
    addGroup(11, {FixOrGroupKey(FixOrGroupKey::kGroup, 12)});
    addGroup(12, {FixOrGroupKey(FixOrGroupKey::kFixture, 1)});
    addGroup(20, {});
    addGroup(30, {FixOrGroupKey(FixOrGroupKey::kGroup, 31)});
    addGroup(31, {FixOrGroupKey(FixOrGroupKey::kGroup, 30), FixOrGroupKey(FixOrGroupKey::kGroup, 31)});
    addGroup(40, {}, [](Group &g) { g.setSpaceContent(Group::SpaceContent(1, -1)); });

    const struct
    {
        const char *name;
        Archive::ObjectId group;
        FixOrGroupKey key;
        bool accepted;
    } rows[] = {
        {"fixture", 12, FixOrGroupKey(FixOrGroupKey::kFixture, 2), true},
        {"fixture already in", 12, FixOrGroupKey(FixOrGroupKey::kFixture, 1), false},
        {"element", 12, FixOrGroupKey::fixtureElement(1, 7), true},
        {"unrelated group", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 20), true},
        {"missing group", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 999), true},
        {"own key", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 12), false},
        {"group reaching this one", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 10), false},
        {"group holding this one", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 11), false},
        {"nested group already reached", 10, FixOrGroupKey(FixOrGroupKey::kGroup, 12), true},
        {"group key already in", 10, FixOrGroupKey(FixOrGroupKey::kGroup, 11), false},
        {"into a stored cycle", 12, FixOrGroupKey(FixOrGroupKey::kGroup, 30), true},
        {"cycle member onto its partner", 30, FixOrGroupKey(FixOrGroupKey::kGroup, 31), false},
        {"kind 7 in a list", 12, FixOrGroupKey::fixtureSecondForm(1, 2), false},
        {"kind 7 in a space group", 40, FixOrGroupKey::fixtureSecondForm(1, 2), true},
        {"kind 4 pixel matrix", 12, FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 1), false},
        {"kind 4 in a space group", 40, FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 1), false},
        {"kind 0", 12, FixOrGroupKey(), false},
        {"kind 5", 12, FixOrGroupKey(5, 1), false},
        {"kind 255", 12, FixOrGroupKey::fromValue(0xFFFFFFFFFFFFFFFFull), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(group(row.group)->canInsertKey(row.key, m_db), row.accepted);
    }

    // A new group (no number yet) may take any existing group.
    EXPECT_TRUE(Group().canInsertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 10), m_db));
}

TEST_F(GroupRulesDatabase, CanInsertKeySeesTheEditContext)
{
    addGroup(10, {FixOrGroupKey(FixOrGroupKey::kGroup, 11)});
    addGroup(11, {});
    Archive::Transaction transaction(m_db);
    auto edited = Archive::editObject<Group>(11, m_db);
    EXPECT_TRUE(edited->canInsertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 12), m_db));
    // Pending in this transaction: 10 now reaches 11 and 11 reaches 12.
    edited->insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 12));
    auto twelve = Archive::ObjectPtr<Group>::make();
    Archive::ObjectId id = 12;
    Archive::createObject(Group::kArrayId, id, twelve, m_db);
    EXPECT_FALSE(Archive::editObject<Group>(12, m_db)->canInsertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 10), m_db));
    EXPECT_TRUE(Group::containsGroup(*Archive::getObjectInContext<Group>(10, m_db), 12, m_db));
    transaction.commit();
}

TEST_F(GroupRulesDatabase, ContainsGroupEndsOnCycles)
{
    addGroup(30, {FixOrGroupKey(FixOrGroupKey::kGroup, 31)});
    addGroup(31, {FixOrGroupKey(FixOrGroupKey::kGroup, 30), FixOrGroupKey(FixOrGroupKey::kGroup, 32)});
    addGroup(32, {FixOrGroupKey(FixOrGroupKey::kGroup, 32), FixOrGroupKey(FixOrGroupKey::kGroup, 999)});
    EXPECT_TRUE(Group::containsGroup(*group(30), 32, m_db));
    EXPECT_TRUE(Group::containsGroup(*group(30), 30, m_db)); // it reaches itself through 31
    EXPECT_FALSE(Group::containsGroup(*group(30), 33, m_db));
    EXPECT_FALSE(Group::containsGroup(*group(32), 30, m_db));
    EXPECT_FALSE(Group::containsGroup(Group(), -1, m_db));
}

TEST_F(GroupRulesDatabase, CollectFixtureElementsSkipsWhatIsMissing)
{
    const std::vector<quint32> a = addFixture(4, 2);
    const std::vector<quint32> b = addFixture(5, 3);
    const std::vector<quint32> gone = addFixture(6, 1);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 3u);
    ASSERT_EQ(gone.size(), 1u); // its element stays in array 3, unreached
    inTransaction([&] { Archive::deleteObject(Fixture::kArrayId, Archive::getObject(Fixture::kArrayId, 6, m_db), m_db); });

    // 20 holds fixture 5 in its second form and the cycle back to 21.
    addGroup(20, {FixOrGroupKey::fixtureSecondForm(5, 0), FixOrGroupKey(FixOrGroupKey::kGroup, 21)});
    addGroup(21, {FixOrGroupKey(FixOrGroupKey::kFixture, 4), FixOrGroupKey(FixOrGroupKey::kFixture, 6),
                  FixOrGroupKey(FixOrGroupKey::kGroup, 77), FixOrGroupKey(FixOrGroupKey::kGroup, 20),
                  FixOrGroupKey(FixOrGroupKey::kGroup, 21), FixOrGroupKey::fixtureElement(9, 40),
                  FixOrGroupKey::fixtureElement(9, 5000), FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 1)});

    BitVector expected(100);
    for (quint32 element : a)
        expected.set(element);
    expected.set(40);
    {
        SCOPED_TRACE("group 21");
        BitVector bits(100);
        group(21)->collectFixtureElements(bits, m_db);
        BitVector withB = expected;
        for (quint32 element : b)
            withB.set(element);
        EXPECT_EQ(bits, withB); // 5000 lies beyond the set and is skipped
    }
    {
        SCOPED_TRACE("model group holding only its list");
        Group model;
        model.setFixtureModel(modelKey(1, 1, 1));
        model.insertKey(FixOrGroupKey(FixOrGroupKey::kFixture, 4));
        BitVector bits(100);
        model.collectFixtureElements(bits, m_db);
        BitVector onlyA(100);
        for (quint32 element : a)
            onlyA.set(element);
        EXPECT_EQ(bits, onlyA);
    }
    {
        SCOPED_TRACE("empty set");
        BitVector bits;
        group(21)->collectFixtureElements(bits, m_db);
        EXPECT_EQ(bits.size(), 0u);
    }
}

TEST_F(GroupRulesDatabase, NumberQueriesReadTheCommittedGroups)
{
    addGroup(5, {}, [](Group &g) { g.setFixtureModel(modelKey(1, 2, 3)); });
    addGroup(6, {}, [](Group &g) { g.setSpaceContent(Group::SpaceContent(2, -1)); });
    addGroup(7, {});
    addGroup(1, {}, [](Group &g) { g.setBuiltIn(true); });
    const struct
    {
        int number;
        bool model;
        bool space;
        bool editable;
    } rows[] = {
        {5, true, false, false}, {6, false, true, true}, {7, false, false, true}, {8, false, false, true},
        {1, false, false, false}, {65532, false, false, false}, {-1, false, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(Group::isModelGroupNumber(row.number, m_db), row.model);
        EXPECT_EQ(Group::isSpaceGroupNumber(row.number, m_db), row.space);
        EXPECT_EQ(Group::isEditableGroupNumber(uint(row.number), m_db), row.editable);
    }
}
