// Looks: defaults and operations, the spread of the fade over the look's
// elements, the stored form in binary and text, and the older stored forms
// at both edges of every version gate.

#include "components/lx_engine/programming/CompactTime.h"
#include "components/lx_engine/programming/Look.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/output/FixtureTestDatabase.h"

#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

Lkel elementOf(quint16 number, quint8 type = 0)
{
    Lkel lkel;
    lkel.setElement(number);
    lkel.setType(type);
    return lkel;
}

BitVector bitsOf(std::size_t size, std::initializer_list<std::size_t> set)
{
    BitVector bits(size);
    for (const std::size_t bit : set)
        bits.set(bit);
    return bits;
}

QByteArray savedBytes(const Look &look)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(780);
    stream.setDevice(&buffer);
    look.save(stream);
    stream.setDevice(nullptr);
    return bytes;
}

// A look with something in every member that this build stores.
Look filledLook()
{
    Look look;
    Lkel reference = elementOf(2, Lkel::LKEL_REFERENCE);
    reference.setValue16(1);
    look.appendElement(reference);
    Lkel timed = elementOf(2, 6);
    timed.setTimes(50000, 0, 0);
    timed.setWord3(0x01020304);
    look.appendElement(timed);
    Lkel level = elementOf(9, 0);
    level.setValue16(4000);
    level.setTimes(100, 200, 300);
    level.setSpreadFade(150);
    look.appendElement(level);
    look.setCompactFadeTime(300);
    look.setSpreadKind(2);
    look.setSpreadOrder(Look::kSpreadRandom);
    look.setSpreadRepeat(3);
    look.setSpreadBuddy(2);
    look.addValueRun(7, 9, 55, bitsOf(10, {2, 9}));
    look.addValueRun(7, 9, 56, bitsOf(3, {0}));
    look.addValueRun(7, 0xFFFFFFFF, 1, BitVector());
    look.addValueRun(8, 0, 2, bitsOf(40, {33}));
    LookSequence sequence;
    sequence.add(0xFFFFFFFF, -1);
    sequence.add(1, 10);
    sequence.add(1, 20);
    look.appendSequence(sequence);
    look.appendSequence(LookSequence());
    TimelineEl random;
    random.linkedRows = {FixOrGroupKey(FixOrGroupKey::kGroup, 4)};
    random.setPresetType(PresetVariant::Random);
    random.preset.parametersAs<RandomPayload>()->fade = 70;
    random.reference = 2;
    look.appendFragment(100, 900, random);
    look.appendFragment(0, 0xFFFFFFFF, TimelineEl());
    return look;
}

} // namespace

TEST(Look, DefaultsAndClear)
{
    Look look;
    EXPECT_EQ(look.fadeTime(), 0xFFFF);
    EXPECT_EQ(look.spreadKind(), 0);
    EXPECT_EQ(look.spreadOrder(), 0);
    EXPECT_EQ(look.spreadRepeat(), 1);
    EXPECT_EQ(look.spreadBuddy(), 1);
    EXPECT_EQ(look.fadeTimeValue(), 34495090);

    look = filledLook();
    look.setDaliElement(3, DaliEl());
    ASSERT_NE(look, Look());
    look.clear();
    EXPECT_EQ(look, Look());
    EXPECT_TRUE(look.elements().empty());
    EXPECT_TRUE(look.valueTable().empty());
    EXPECT_TRUE(look.sequences().empty());
    EXPECT_TRUE(look.fragments().empty());
    EXPECT_TRUE(look.daliElements().empty());

    look.setCompactFadeTime(8192);
    EXPECT_EQ(look.fadeTime(), 0x2000);
    EXPECT_EQ(look.fadeTimeValue(), 8190);
}

TEST(Look, TablesSequencesAndDaliElements)
{
    Look look;
    look.addValueRun(1, 2, 10, bitsOf(4, {1}));
    look.addValueRun(1, 2, 11, bitsOf(4, {3}));
    look.addValueRun(1, 5, 12, BitVector());
    ASSERT_EQ(look.valueTable().size(), 1u);
    const auto &runs = look.valueTable().at(1).at(2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].value, 11u);
    EXPECT_EQ(runs[1].elements, bitsOf(4, {3}));
    EXPECT_EQ(look.valueTable().at(1).size(), 2u);

    LookSequence first;
    first.add(0x80000000u, 3);
    first.add(1, 4);
    first.add(1, 5);
    ASSERT_NE(first.findValues(1), nullptr);
    EXPECT_EQ(*first.findValues(1), (std::vector<qint32>{4, 5}));
    EXPECT_EQ(first.findValues(2), nullptr);
    EXPECT_EQ(first.values().begin()->first, 1u); // unsigned order: 0x80000000 last
    first.closeLoops();
    EXPECT_EQ(*first.findValues(1), (std::vector<qint32>{4, 5, 4}));
    EXPECT_EQ(*first.findValues(0x80000000u), (std::vector<qint32>{3, 3}));

    EXPECT_EQ(look.appendSequence(first), 0);
    EXPECT_EQ(look.appendSequence(LookSequence()), 1);
    EXPECT_EQ(look.sequence(0), first);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(look.sequence(2), "Assert: 'index < sequences.size..' is FALSE");

    look.setDaliElement(4, DaliEl());
    look.setDaliElement(4, DaliEl());
    EXPECT_EQ(look.daliElements().size(), 1u);
}

TEST(Look, ElementQueries)
{
    Look look;
    EXPECT_EQ(look.usedElements().size(), 0u);
    EXPECT_FALSE(look.usesAnyElement(bitsOf(8, {0, 1, 2, 3, 4, 5, 6, 7})));

    look.appendElement(elementOf(3));
    look.appendElement(elementOf(3, 2));
    look.appendElement(elementOf(10));
    EXPECT_EQ(look.usedElements(), bitsOf(11, {3, 10}));

    struct Case
    {
        const char *what;
        BitVector bits;
        bool uses;
    };
    const Case cases[] = {
        {"empty set", BitVector(), false},
        {"first element", bitsOf(4, {3}), true},
        {"last element", bitsOf(11, {10}), true},
        {"other elements", bitsOf(11, {0, 4, 9}), false},
        {"bit beyond the set", bitsOf(3, {0}), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(look.usesAnyElement(c.bits), c.uses);
    }

    // A look element naming no element never counts, even with its bit set.
    Look none;
    none.appendElement(elementOf(Lkel::kNoElement));
    EXPECT_FALSE(none.usesAnyElement(bitsOf(0x10000, {0xFFFF})));
}

// ---- Spreading -----------------------------------------------------------------

namespace {

class LookSpread : public FixtureDatabase
{
protected:
    // Fixture 1 (user number 5) with four elements a[0..3]; fixture 2 (user
    // number 3) with one element b. By (user number, index) b ranks first.
    void SetUp() override
    {
        a = makeFixture(1, 5, 4);
        b = makeFixture(2, 3, 1).front();
    }

    std::vector<quint16> makeFixture(quint32 id, quint32 userNumber, std::size_t elementCount)
    {
        FixtureModel model;
        model.setElements(std::vector<FixtureModelElement>(elementCount));
        const quint32 modelId = add(model);
        Fixture fixture;
        fixture.setNumber(userNumber);
        add(fixture, id);
        inTransaction([&] { Archive::editObject<Fixture>(id, m_db)->setModel(qint32(modelId), m_db); });
        std::vector<quint16> numbers;
        for (const quint32 element : get<Fixture>(id)->elementIds())
            numbers.push_back(quint16(element));
        return numbers;
    }

    std::vector<quint16> a;
    quint16 b = 0;
};

} // namespace

TEST_F(LookSpread, SpreadsTheFadeByRankOrderAndKind)
{
    ASSERT_EQ(a.size(), 4u);
    ASSERT_GT(b, a.back()); // element order a..., b

    struct Case
    {
        const char *what;
        std::vector<quint16> elements;
        quint16 kind, order, repeat, buddy;
        std::vector<qint32> fades;
        std::vector<qint32> delays;
    };
    const std::vector<Case> cases{
        {"no spreading", {a[0], a[1], a[2]}, 0, 0, 1, 1, {300, 300, 300}, {0, 0, 0}},
        {"kind 2 forwards", {a[0], a[1], a[2]}, 2, 0, 1, 1, {100, 100, 100}, {0, 100, 200}},
        {"kind 2, two look elements of one element", {a[0], a[0], a[1], a[2]}, 2, 0, 1, 1,
         {100, 100, 100, 100}, {0, 0, 100, 200}},
        {"kind 1 single element", {a[0]}, 1, 0, 1, 1, {0}, {0}},
        {"kind 1", {a[0], a[1], a[2]}, 1, 0, 1, 1, {0, 0, 0}, {0, 150, 300}},
        {"kind 2 reverse", {a[0], a[1], a[2]}, 2, 1, 1, 1, {100, 100, 100}, {200, 100, 0}},
        {"kind 3", {a[0], a[1], a[2]}, 3, 0, 1, 1, {75, 75, 75}, {0, 112, 225}},
        {"kind 4", {a[0], a[1], a[2]}, 4, 0, 1, 1, {150, 150, 150}, {0, 75, 150}},
        {"kind 5", {a[0], a[1], a[2]}, 5, 0, 1, 1, {300, 200, 100}, {0, 100, 200}},
        {"kind 6", {a[0], a[1], a[2]}, 6, 0, 1, 1, {300, 200, 100}, {0, 0, 0}},
        {"unknown kind", {a[0], a[1]}, 9, 0, 1, 1, {300, 300}, {0, 0}},
        {"mirrored", {a[0], a[1], a[2], a[3]}, 1, 2, 1, 1, {0, 0, 0, 0}, {0, 300, 300, 0}},
        {"mirrored inwards", {a[0], a[1], a[2], a[3]}, 1, 3, 1, 1, {0, 0, 0, 0}, {300, 0, 0, 300}},
        {"mirrored, one position", {a[0], a[1]}, 2, 2, 1, 1, {300, 300}, {0, 0}},
        {"buddies of 2", {a[0], a[1], a[2], a[3]}, 2, 0, 1, 2, {150, 150, 150, 150}, {0, 0, 150, 150}},
        {"buddy 0 counts as 1", {a[0], a[1], a[2]}, 2, 0, 1, 0, {100, 100, 100}, {0, 100, 200}},
        {"repeat 2", {a[0], a[1], a[2], a[3]}, 2, 0, 2, 1, {150, 150, 150, 150}, {0, 150, 0, 150}},
        {"ranked by fixture user number first", {a[0], a[1], b}, 2, 0, 1, 1, {100, 100, 100}, {100, 200, 0}},
        {"elements the database lacks rank alike", {900, 901, 902}, 2, 0, 1, 1, {100, 100, 100}, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Look look;
        for (const quint16 number : c.elements)
            look.appendElement(elementOf(number));
        look.setCompactFadeTime(300);
        look.setSpreadKind(c.kind);
        look.setSpreadOrder(c.order);
        look.setSpreadRepeat(c.repeat);
        look.setSpreadBuddy(c.buddy);
        look.computeSpread(m_db);
        ASSERT_EQ(look.elements().size(), c.fades.size());
        for (std::size_t i = 0; i < c.fades.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(look.elements()[i].spreadFade(), encodeCompactTime(c.fades[i]));
            EXPECT_EQ(look.elements()[i].spreadDelay(), encodeCompactTime(c.delays[i]));
        }
    }
}

TEST_F(LookSpread, RandomOrderIsAStablePermutation)
{
    Look look;
    for (const quint16 number : {a[0], a[1], a[2], a[3]})
        look.appendElement(elementOf(number));
    look.setCompactFadeTime(400);
    look.setSpreadKind(2);
    look.setSpreadOrder(Look::kSpreadRandom);
    look.computeSpread(m_db);

    std::vector<quint16> delays;
    for (const Lkel &lkel : look.elements()) {
        EXPECT_EQ(lkel.spreadFade(), 100);
        delays.push_back(lkel.spreadDelay());
    }
    std::vector<quint16> sorted = delays;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<quint16>{0, 100, 200, 300}));

    Look again = look;
    again.computeSpread(m_db);
    EXPECT_EQ(again, look);
}

TEST(Look, SpreadKindZeroReadsNoDatabase)
{
    Look look;
    look.appendElement(elementOf(1));
    look.setCompactFadeTime(250);
    look.computeSpread(Archive::DatabaseId(4242)); // no such database
    EXPECT_EQ(look.elements()[0].spreadFade(), 250);
    EXPECT_EQ(look.elements()[0].spreadDelay(), 0);
}

// ---- Stored form -------------------------------------------------------------

TEST(Look, CurrentFormGoldenBytes)
{
    EXPECT_EQ(savedBytes(Look()).toHex(), QByteArray("0006" "00000000"
                                                     "ffff" "0000" "0000" "0001" "0001"
                                                     "0008" "00000000"
                                                     "0006" "00000000"
                                                     "0006" "00000000"
                                                     "0008" "00000000"));
    Look table;
    table.addValueRun(7, 9, 0x55, bitsOf(10, {1, 9}));
    const QByteArray bytes = savedBytes(table).toHex();
    EXPECT_EQ(bytes.mid(32, 72).toStdString(), std::string("0008" "00000001"
                                                 "00000007" "012a" "00000001"
                                                 "00000009" "00000001" "00000055"
                                                 "0018" "0000000a" "0202"));
}

TEST(Look, RoundTripsInBinaryAndTextInsideItsOwner)
{
    StaticScene scene;
    scene.setName(QStringLiteral("Dusk"));
    scene.setLook(filledLook());

    const QByteArray bytes = ArchiveRoundTrip::store(scene);
    const auto loaded = ArchiveRoundTrip::restore(bytes);
    ASSERT_NE(dynamic_cast<StaticScene *>(loaded.get()), nullptr);
    EXPECT_EQ(static_cast<StaticScene &>(*loaded).look(), scene.look());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.txt"));
    ArchiveRoundTrip::storeText(scene, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    ASSERT_NE(dynamic_cast<StaticScene *>(fromText.get()), nullptr);
    EXPECT_EQ(static_cast<StaticScene &>(*fromText).look(), scene.look());

    // Loading fills in place: what the look held before is gone.
    Look reused = filledLook();
    reused.addValueRun(99, 1, 1, BitVector());
    reused.appendElement(elementOf(40));
    const auto again = ArchiveRoundTrip::readFailure(savedBytes(Look()), [&](InStream &in) { reused.load(in); });
    EXPECT_FALSE(again.has_value());
    EXPECT_EQ(reused, Look());
}

TEST(Look, OlderFormsAtEveryGate)
{
    struct Case
    {
        quint16 version;
        bool repeatAndBuddy, valueTable, secondKeyCount, fragments, daliElements;
    };
    const Case cases[] = {
        {61, false, false, false, false, false}, {62, false, false, false, true, false},
        {111, false, false, false, true, false}, {112, false, true, false, true, false},
        {113, false, true, true, true, false},   {119, false, true, true, true, false},
        {120, false, false, false, true, false}, {124, false, false, false, true, false},
        {125, false, true, false, true, false},  {131, false, true, false, true, false},
        {132, false, true, true, true, false},   {183, false, true, true, true, false},
        {184, true, true, true, true, false},    {501, true, true, true, true, false},
        {502, true, true, true, true, true},
    };
    const BitVector bits = bitsOf(12, {0, 11});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        LegacyStreamBuilder old(c.version);
        old.begin(Look::kTypeCode);
        old.begin(StreamCode::Vector) << quint32(1);
        old.begin(Lkel::kRecordTag) << quint16(6) << quint8(1) << quint16(2) << quint8(0) << quint16(3) << quint8(0)
                                    << quint8(0) << quint8(0);
        old << quint8(4) << quint16(5) << quint16(6) << quint16(7) << quint8(1) << quint8(2) << quint8(3);
        if (c.version > 56 && c.version != 62)
            old << quint8(4);
        old << quint16(8) << quint16(9);
        old.end(Lkel::kRecordTag).end(StreamCode::Vector);
        old << quint16(300) << quint16(2) << quint16(1);
        if (c.repeatAndBuddy)
            old << quint16(5) << quint16(6);
        if (c.valueTable) {
            old.begin(StreamCode::Map) << quint32(1) << quint32(7);
            old.begin(Look::kValueTableTag);
            if (c.secondKeyCount)
                old << quint32(2);
            old << quint32(9) << quint32(1) << quint32(55) << bits;
            if (c.secondKeyCount)
                old << quint32(10) << quint32(0);
            old.end(Look::kValueTableTag).end(StreamCode::Map);
        }
        old.begin(StreamCode::Vector) << quint32(1);
        old.begin(LookSequence::kRecordTag).begin(StreamCode::Map) << quint32(1) << quint32(4);
        old.begin(StreamCode::Vector) << quint32(2) << qint32(-8) << qint32(9);
        old.end(StreamCode::Vector).end(StreamCode::Map).end(LookSequence::kRecordTag).end(StreamCode::Vector);
        if (c.fragments) {
            // One fragment playing a scene, its content in the form of the
            // stream's version.
            const quint16 v = c.version;
            old.begin(StreamCode::Vector) << quint32(1);
            old.begin(LookFragment::kRecordTag) << quint32(5) << quint32(6);
            old.begin(TimelineEl::kRecordTag);
            if (v < 100)
                old << qint32(PresetVariant::Scene);
            old.begin(StreamCode::Set) << quint32(0);
            old.end(StreamCode::Set) << qint32(0) << qint32(0) << qint32(0) << qint32(1) << qint32(1);
            if (v < 100) {
                old.begin(StreamCode::Vector) << quint32(0);
                old.end(StreamCode::Vector);
            }
            old << qint32(36);
            if (v >= 100)
                old << qint32(PresetVariant::Scene);
            if (v >= 100 && v < 351) {
                old.begin(StreamCode::Vector) << quint32(0);
                old.end(StreamCode::Vector);
            }
            if (v >= 352)
                old << qint16(2);
            old.end(TimelineEl::kRecordTag).end(LookFragment::kRecordTag).end(StreamCode::Vector);
        }
        if (c.daliElements) {
            old.begin(StreamCode::Map) << quint32(0);
            old.end(StreamCode::Map);
        }
        old.end(Look::kTypeCode);

        Look look;
        look.setSpreadRepeat(3); // older streams keep what the look had
        look.setSpreadBuddy(4);
        old.read([&](InStream &in) {
            in.beginElement(Look::kTypeCode);
            look.load(in);
            in.endElement(Look::kTypeCode);
        });

        ASSERT_EQ(look.elements().size(), 1u);
        EXPECT_EQ(look.elements()[0].element(), 6);
        EXPECT_EQ(look.elements()[0].mantissa(), 5);
        EXPECT_EQ(look.elements()[0].spreadDelay(), 9);
        EXPECT_EQ(look.fadeTime(), 300);
        EXPECT_EQ(look.spreadKind(), 2);
        EXPECT_EQ(look.spreadOrder(), 1);
        EXPECT_EQ(look.spreadRepeat(), c.repeatAndBuddy ? 5 : 3);
        EXPECT_EQ(look.spreadBuddy(), c.repeatAndBuddy ? 6 : 4);
        Look::ValueTable table;
        if (c.valueTable) {
            table[7][9] = {Look::ValueRun{55, bits}};
            if (c.secondKeyCount)
                table[7][10] = {};
        }
        EXPECT_EQ(look.valueTable(), table);
        ASSERT_EQ(look.sequences().size(), 1u);
        EXPECT_EQ(look.sequences()[0].values(), (std::map<quint32, std::vector<qint32>>{{4, {-8, 9}}}));
        if (c.fragments) {
            ASSERT_EQ(look.fragments().size(), 1u);
            const LookFragment &fragment = look.fragments()[0];
            EXPECT_EQ(fragment.start(), 5u);
            EXPECT_EQ(fragment.end(), 6u);
            EXPECT_EQ(fragment.content().preset.type(), PresetVariant::Scene);
            EXPECT_EQ(fragment.content().reference, 36);
            EXPECT_EQ(fragment.content().value3, c.version < 439 ? 90 : 0);
            EXPECT_EQ(fragment.content().preset.auxiliaryNumber(), c.version >= 352 ? 2 : -1);
        } else {
            EXPECT_TRUE(look.fragments().empty());
        }
    }
}

TEST(Look, DamagedCountsFailTheLoad)
{
    // A value table claiming more second keys than any stream holds.
    QByteArray damaged;
    {
        QBuffer buffer(&damaged);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(780);
        out.setDevice(&buffer);
        out.beginElement(StreamCode::Vector, true);
        out << quint32(0);
        out.endElement(StreamCode::Vector);
        out << quint16(0) << quint16(0) << quint16(0) << quint16(1) << quint16(1);
        out.beginElement(StreamCode::Map, true);
        out << quint32(1) << quint32(7);
        out.beginElement(Look::kValueTableTag, true);
        out << quint32(0xFFFFFFF0u);
        out.setDevice(nullptr);
    }
    Look look;
    const auto failure = ArchiveRoundTrip::readFailure(damaged, [&](InStream &in) { look.load(in); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("exceeds the limit"), std::string::npos) << *failure;

    // Cut short anywhere: the stream reports it.
    const Look full = filledLook();
    const QByteArray stored = savedBytes(full);
    EXPECT_TRUE(ArchiveRoundTrip::readFailure(stored.chopped(1), [&](InStream &in) {
                    Look cut;
                    cut.load(in);
                    in.peekElement(); // the next read after the damage fails
                }).has_value());
}

TEST(Look, DaliElementsRoundTripInBinaryAndTextInsideItsOwner)
{
    DaliEl dali;
    dali.setLevel(0, 254);
    dali.setLevel(5, 12);
    dali.setFirstByte(3);
    dali.setFlag(true);
    Look look = filledLook();
    look.setDaliElement(0x00010002u, dali);
    look.setDaliElement(7, DaliEl());
    StaticScene scene;
    scene.setLook(look);

    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(scene));
    ASSERT_NE(dynamic_cast<StaticScene *>(loaded.get()), nullptr);
    EXPECT_EQ(static_cast<StaticScene &>(*loaded).look(), look);
    EXPECT_EQ(static_cast<StaticScene &>(*loaded).look().daliElements().at(0x00010002u), dali);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("scene.txt"));
    ArchiveRoundTrip::storeText(scene, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    ASSERT_NE(dynamic_cast<StaticScene *>(fromText.get()), nullptr);
    EXPECT_EQ(static_cast<StaticScene &>(*fromText).look(), look);
}
