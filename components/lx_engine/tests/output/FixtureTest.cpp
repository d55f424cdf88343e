// A fixture: its stored form (golden bytes, binary and text round trip,
// clone), the older forms at both edges of every version gate with and
// without a load context, its small queries, and the operations that bind it
// to a model and read its model and elements from the database.

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/FixtureTestDatabase.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <vector>

namespace {

DaliFixtureProperties gear()
{
    DaliFixtureProperties p;
    p.minimumLevel = 3;
    p.maximumLevel = 250;
    p.powerOnLevel = 100;
    p.failureLevel = 200;
    p.fadeTime = 4;
    p.fadeRate = 5;
    p.prolongTime = 6;
    p.emergencyBallast = true;
    p.minimumColourTemperature = 3000;
    p.maximumColourTemperature = 6000;
    return p;
}

void expectSameFixture(const Fixture &a, const Fixture &b)
{
    EXPECT_EQ(a.userObjectId(), b.userObjectId());
    EXPECT_EQ(a.fixtureModelId(), b.fixtureModelId());
    EXPECT_EQ(a.elementIds(), b.elementIds());
    EXPECT_EQ(a.visibleElementIds(), b.visibleElementIds());
    EXPECT_EQ(a.patchMap(), b.patchMap());
    EXPECT_EQ(a.maxIntensity(), b.maxIntensity());
    EXPECT_EQ(a.invertPan(), b.invertPan());
    EXPECT_EQ(a.invertTilt(), b.invertTilt());
    EXPECT_EQ(a.swapPanTilt(), b.swapPanTilt());
    EXPECT_EQ(a.dimmerCurve(), b.dimmerCurve());
    EXPECT_EQ(a.rdmUids(), b.rdmUids());
    EXPECT_EQ(a.daliColourKind(), b.daliColourKind());
    EXPECT_EQ(a.daliProperties(), b.daliProperties());
    EXPECT_EQ(a.reservedId(), b.reservedId());
}

// The DALI properties in the form of `version`.
void writeDaliProperties(OutStream &out, quint16 version, const DaliFixtureProperties &p)
{
    out.beginElement(DaliFixtureProperties::kRecordTag, true);
    if (version < 166)
        out << quint32(1) << quint8(2);
    else if (version < 364)
        out << quint32(1) << quint8(1) << quint32(2) << quint8(3);
    out << p.minimumLevel << p.maximumLevel << p.powerOnLevel << p.failureLevel << p.fadeTime << p.fadeRate
        << p.prolongTime << p.emergencyBallast;
    if (version >= 681)
        out << p.minimumColourTemperature << p.maximumColourTemperature;
    out.endElement(DaliFixtureProperties::kRecordTag);
}

// A fixture model record as a version-61 stream holds it: the key's two
// bare words, one bare RDM key, uuid, name, class, shape, size in whole
// units, 16.16 geometry, source time, dimmer curve, personality, generator.
void writeVersion61Spec(OutStream &out, quint8 modelClass, quint8 dimmerCurve)
{
    out.beginElement(FixtureModelSpec::kRecordTag, true);
    out << quint16(5) << quint16(2 * 64 + 1);
    out << quint16(1) << quint16(2) << quint8(3);
    out << QUuid() << QStringLiteral("Par") << modelClass << quint8(0) << quint16(30) << quint16(20);
    out.beginElement(StreamCode::Vector, true);
    out << quint32(1);
    Archive::writeValue(out, std::pair<qint32, qint32>(0, 0));
    out.endElement(StreamCode::Vector);
    out << quint64(0) << dimmerCurve << quint16(1) << quint16(0x0102);
    out.endElement(FixtureModelSpec::kRecordTag);
}

const std::vector<quint32> kElements = {20, 21, 22};
const std::vector<quint32> kVisible = {20, 22};
const std::vector<PatchMapEntry> kPatchMap = {PatchMapEntry{0, 1}, PatchMapEntry{1, 0}};
const std::map<quint32, QString> kFunctionNames = {{11, QStringLiteral("Colour")}};

struct OldFixture
{
    quint16 version;
    bool dali;
};

// The fixture's form at `version`, as a DALI fixture when `dali`.
void writeOldFixture(OutStream &out, const OldFixture &old)
{
    const quint16 v = old.version;
    if (v >= 300) {
        Archive::writeValue(out, UserObjectId(77, QStringLiteral("Stage\nleft")));
    } else {
        out << quint16(77) << QStringLiteral("Stage\nleft");
    }
    if (v >= 62)
        out << quint32(12);
    else
        writeVersion61Spec(out, old.dali ? 9 : 4, 3);
    Archive::writeValue(out, kElements);
    Archive::writeValue(out, kVisible);
    if (v < 62)
        Archive::writeValue(out, kFunctionNames);
    Archive::writeValue(out, kPatchMap);
    if (v >= 300 && v <= 503)
        out << quint32(0xDEADBEEF);
    out << quint32(655);
    if (v >= 62)
        out << true << true;
    out << true;
    if (v >= 62)
        out << quint16(4);
    if (v >= 583)
        Archive::writeValue(out, std::vector<quint64>{1, 9});
    if (v >= 380) {
        out << quint8(old.dali ? 2 : 255);
        if (old.dali)
            writeDaliProperties(out, v, gear());
    } else {
        if (v >= 62)
            out << old.dali;
        if (old.dali)
            writeDaliProperties(out, v, gear());
    }
    if (v >= 300)
        out << quint32(33);
}

} // namespace

TEST(Fixture, DefaultsOfANewFixture)
{
    const Fixture f;
    EXPECT_EQ(f.number(), 0u);
    EXPECT_TRUE(f.name().isEmpty());
    EXPECT_EQ(f.fixtureModelId(), -1);
    EXPECT_EQ(f.maxIntensity(), 65536u);
    EXPECT_EQ(f.daliColourKind(), 255);
    EXPECT_FALSE(f.isDali());
    EXPECT_EQ(f.daliProperties(), DaliFixtureProperties());
    EXPECT_EQ(f.reservedId(), -1);
    EXPECT_EQ(f.dimmerCurve(), 0);
    EXPECT_EQ(f.typeId(), 120);
}

// The current form from a stored fixture (the only way to set the model and
// element numbers and the DALI kind without a database), then both streams.
TEST(Fixture, CurrentFormRoundTripsAndClone)
{
    for (const bool dali : {false, true}) {
        SCOPED_TRACE(dali ? "DALI fixture" : "plain fixture");
        const auto stored = OldVersionStream::loadAs<Fixture>(780, [&](OutStream &out) {
            writeOldFixture(out, {780, dali});
        });
        EXPECT_EQ(stored->name(), QStringLiteral("Stage left"));
        EXPECT_EQ(stored->daliColourKind(), dali ? 2 : 255);
        EXPECT_EQ(stored->daliProperties(), dali ? gear() : DaliFixtureProperties());

        const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*stored));
        ASSERT_TRUE(dynamic_cast<Fixture *>(binary.get()));
        expectSameFixture(*static_cast<Fixture *>(binary.get()), *stored);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("fixture.txt"));
        ArchiveRoundTrip::storeText(*stored, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_TRUE(dynamic_cast<Fixture *>(text.get()));
        expectSameFixture(*static_cast<Fixture *>(text.get()), *stored);

        stored->setObjectId(3);
        const auto copy = stored->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        expectSameFixture(*static_cast<Fixture *>(copy.get()), *stored);
    }

    const Fixture empty;
    const auto back = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(empty));
    expectSameFixture(*static_cast<Fixture *>(back.get()), empty);
}

TEST(Fixture, CurrentFormBytes)
{
    Fixture f;
    f.setUserObjectId(UserObjectId(1, QStringLiteral("A")));
    f.addRdmUid(0x0102030405060708ull);
    EXPECT_EQ(ArchiveRoundTrip::store(f).toHex(),
              QByteArray("0078"                          // element 120
                         "01b9" "00000001" "00000002" "0041" // element 441: number, name
                         "ffffffff"                      // model: none
                         "0006" "00000000"               // element numbers
                         "0006" "00000000"               // visible element numbers
                         "0006" "00000000"               // patch map
                         "00010000"                      // maximum intensity 100 %
                         "00" "00" "00"                  // invert pan, invert tilt, swap
                         "0000"                          // dimmer curve
                         "0006" "00000001" "0102030405060708" // RDM UIDs
                         "ff"                            // not DALI: no element 199
                         "ffffffff"));                   // reserved id
}

// Each gate at both edges, as a DALI and as a plain fixture, with and
// without a load context.
TEST(Fixture, OlderFormsAtEveryGate)
{
    const quint16 versions[] = {61, 62, 165, 166, 299, 300, 363, 364, 379, 380, 503, 504, 582, 583, 680, 681, 780};
    for (const quint16 v : versions) {
        for (const bool dali : {true, false}) {
            for (const bool withContext : {true, false}) {
                SCOPED_TRACE(testing::Message() << "version " << v << (dali ? " DALI" : " plain")
                                                << (withContext ? " with" : " without") << " context");
                auto legacy = std::make_shared<LegacyStreamedData>();
                const auto f = OldVersionStream::loadAs<Fixture>(
                    v, [&](OutStream &out) { writeOldFixture(out, {v, dali}); },
                    withContext ? QVariant::fromValue(legacy) : QVariant(), 70);

                EXPECT_EQ(f->number(), 77u);
                EXPECT_EQ(f->name(), QStringLiteral("Stage left"));
                EXPECT_EQ(f->fixtureModelId(), v >= 62 ? 12 : -1);
                EXPECT_EQ(f->elementIds(), kElements);
                EXPECT_EQ(f->visibleElementIds(), kVisible);
                EXPECT_EQ(f->patchMap(), kPatchMap);
                EXPECT_EQ(f->maxIntensity(), 655u);
                EXPECT_EQ(f->invertPan(), v >= 62);
                EXPECT_EQ(f->invertTilt(), v >= 62);
                EXPECT_TRUE(f->swapPanTilt());
                EXPECT_EQ(f->dimmerCurve(), v >= 62 ? 4 : 3);
                EXPECT_EQ(f->rdmUids(), (v >= 583 ? std::vector<quint64>{1, 9} : std::vector<quint64>{}));
                EXPECT_EQ(f->daliColourKind(), dali && v >= 380 ? 2 : 255);
                DaliFixtureProperties expected = dali ? gear() : DaliFixtureProperties();
                if (v < 681) {
                    expected.minimumColourTemperature = 2500;
                    expected.maximumColourTemperature = 7000;
                }
                EXPECT_EQ(f->daliProperties(), expected);
                EXPECT_EQ(f->reservedId(), v >= 300 ? 33 : -1);

                EXPECT_EQ(legacy->isDaliFixture(70), withContext && dali && v < 380);
                if (withContext && v < 62) {
                    ASSERT_EQ(legacy->fixtureModelSpecs.count(70), 1u);
                    EXPECT_EQ(legacy->fixtureModelSpecs.at(70).name, QStringLiteral("Par"));
                    EXPECT_EQ(legacy->fixtureModelSpecs.at(70).modelClass, dali ? 9 : 4);
                    EXPECT_EQ(legacy->fixtureFunctionNames.at(70), kFunctionNames);
                } else {
                    EXPECT_TRUE(legacy->fixtureModelSpecs.empty());
                    EXPECT_TRUE(legacy->fixtureFunctionNames.empty());
                }
            }
        }
    }
}

// In an old stream the properties follow whenever the context marks the
// fixture, even when this stream's own flag is clear.
TEST(Fixture, OldStreamReadsPropertiesForAFixtureTheContextMarks)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    legacy->markDaliFixture(70);
    const auto marked = OldVersionStream::loadAs<Fixture>(
        200,
        [&](OutStream &out) {
            out << quint16(77) << QStringLiteral("Stage\nleft") << quint32(12);
            Archive::writeValue(out, kElements);
            Archive::writeValue(out, kVisible);
            Archive::writeValue(out, kPatchMap);
            out << quint32(655) << true << true << true << quint16(4) << false;
            writeDaliProperties(out, 200, gear());
        },
        QVariant::fromValue(legacy), 70);
    EXPECT_EQ(marked->daliProperties().maximumLevel, gear().maximumLevel);
    EXPECT_EQ(marked->daliColourKind(), 255);
}

TEST(Fixture, HostileInputRejectsTheStream)
{
    const struct
    {
        const char *name;
        quint16 version;
        quint32 elementCount;
        quint32 uidCount;
        quint32 number;
    } rows[] = {
        {"huge element count", 780, 0xFFFFFFFFu, 0, 1},
        {"element list longer than the stream", 780, 1000, 0, 1},
        {"huge RDM UID count", 780, 0, 0xFFFFFFFFu, 1},
        {"DALI mark of a fixture number no array holds", 200, 0, 0, 0xFFFFFFF0u},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto legacy = std::make_shared<LegacyStreamedData>();
        EXPECT_THROW(OldVersionStream::load(
                         row.version, Fixture::kTypeCode,
                         [&](OutStream &out) {
                             if (row.version >= 300)
                                 Archive::writeValue(out, UserObjectId(1, QString()));
                             else
                                 out << quint16(1) << QString();
                             out << quint32(12);
                             out.beginElement(StreamCode::Vector, true);
                             out << row.elementCount;
                             out.endElement(StreamCode::Vector);
                             if (row.elementCount)
                                 return;
                             Archive::writeValue(out, std::vector<quint32>());
                             Archive::writeValue(out, std::vector<PatchMapEntry>());
                             out << quint32(65536) << false << false << false << quint16(0);
                             if (row.version >= 583) {
                                 out.beginElement(StreamCode::Vector, true);
                                 out << row.uidCount;
                                 out.endElement(StreamCode::Vector);
                                 return;
                             }
                             out << true; // the old DALI flag
                             writeDaliProperties(out, row.version, gear());
                         },
                         QVariant::fromValue(legacy), row.number),
                     std::exception);
    }
}

TEST(Fixture, MaxIntensityAsPercent)
{
    const struct
    {
        quint32 value;
        quint32 percent;
    } rows[] = {{0, 0}, {655, 1}, {327, 0}, {328, 1}, {32768, 50}, {65535, 100}, {65536, 100}, {0xFFFFFFFFu, 6553600}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.value);
        Fixture f;
        f.setMaxIntensity(row.value);
        EXPECT_EQ(f.maxIntensityPercent(), row.percent);
    }
}

TEST(Fixture, RdmUidsStaySortedWithoutRepeats)
{
    Fixture f;
    for (const quint64 uid : {50ull, 7ull, 0xFFFFFFFFFFFFull, 7ull, 20ull})
        f.addRdmUid(uid);
    EXPECT_EQ(f.rdmUids(), (std::vector<quint64>{7, 20, 50, 0xFFFFFFFFFFFFull}));
    EXPECT_TRUE(f.hasRdmUid(20));
    f.removeRdmUid(20);
    f.removeRdmUid(21);
    EXPECT_FALSE(f.hasRdmUid(20));
    EXPECT_EQ(f.rdmUids(), (std::vector<quint64>{7, 50, 0xFFFFFFFFFFFFull}));

    // A stored list out of order loads sorted, so the queries hold.
    const auto loaded = OldVersionStream::loadAs<Fixture>(780, [](OutStream &out) {
        Archive::writeValue(out, UserObjectId(1, QString()));
        out << quint32(0);
        Archive::writeValue(out, std::vector<quint32>());
        Archive::writeValue(out, std::vector<quint32>());
        Archive::writeValue(out, std::vector<PatchMapEntry>());
        out << quint32(65536) << false << false << false << quint16(0);
        Archive::writeValue(out, std::vector<quint64>{9, 3, 9, 1});
        out << quint8(255) << quint32(0xFFFFFFFF);
    });
    EXPECT_EQ(loaded->rdmUids(), (std::vector<quint64>{1, 3, 9}));
    EXPECT_TRUE(loaded->hasRdmUid(3));
}

TEST(Fixture, TypeKeyBytes)
{
    const auto keyOf = [](quint32 objectNumber, quint8 daliKind) {
        const auto f = OldVersionStream::loadAs<Fixture>(780, [&](OutStream &out) {
            Archive::writeValue(out, UserObjectId(1, QString()));
            out << quint32(0);
            Archive::writeValue(out, std::vector<quint32>());
            Archive::writeValue(out, std::vector<quint32>());
            Archive::writeValue(out, std::vector<PatchMapEntry>());
            out << quint32(65536) << false << false << false << quint16(0);
            Archive::writeValue(out, std::vector<quint64>());
            out << daliKind;
            if (daliKind != 255)
                Archive::writeValue(out, DaliFixtureProperties());
            out << quint32(0xFFFFFFFF);
        });
        f->setObjectId(objectNumber);
        return f->typeKey().value();
    };
    // Bytes from the least significant: kind, number high, number low, DALI kind.
    EXPECT_EQ(keyOf(300, 2), 0x00000000022C0107ull); // 7, 1, 44, 2, 0, 0, 0, 0
    EXPECT_EQ(keyOf(5, 255), 0x0000000000050001ull); // 1, 0, 5, 0, 0, 0, 0, 0
    EXPECT_EQ(keyOf(0x12345, 0), 0x0000000000452307ull); // low 16 bits of the number only
}

namespace {

PatchPointData points(int group, quint16 channels)
{
    PatchPointData p;
    p.patchGroup = group;
    p.channels = channels;
    return p;
}

// Three elements: 3 channels in group 0; 2 in group 0 and 1 in group 1
// (hidden); 4 in group 0. A DALI model with colour mixing (DALI kind 1).
FixtureModel spotModel(const QString &name, bool legacy, int modelClass)
{
    FixtureModel model;
    model.spec().name = name;
    model.spec().legacy = legacy;
    model.spec().modelClass = modelClass;
    model.spec().dimmerCurve = 5;
    model.spec().width = 300;
    model.spec().height = 200;
    model.spec().geometry = {QPoint(0, 0), QPoint(65536, 32768), QPoint(131072, -65536)};
    FixtureModelElement a;
    a.patchPoints = {points(0, 3)};
    a.flags = FixtureModelElement::kFlagCmy;
    FixtureModelElement b;
    b.patchPoints = {points(0, 2), points(1, 1)};
    b.flags = FixtureModelElement::kFlagHidden;
    Parameter wheel;
    wheel.ranges = {ParamRange{0, 9, QStringLiteral("red"), 0, {}}};
    b.parameters[11] = wheel;
    FixtureModelElement c;
    c.patchPoints = {points(0, 4)};
    model.setElements({a, b, c});
    model.setPatchMap({PatchMapEntry{0, 2}, PatchMapEntry{0, 0}, PatchMapEntry{1, 1}});
    return model;
}

} // namespace

TEST_F(FixtureDatabase, SetModelMakesTheElements)
{
    const quint32 modelId = add(spotModel(QStringLiteral("Spot\nOne"), true, FixtureModelSpec::kClassDali));
    Fixture fixture;
    const quint32 fixtureId = add(fixture, 4);
    inTransaction([&] { Archive::editObject<Fixture>(fixtureId, m_db)->setModel(qint32(modelId), m_db); });

    const auto bound = get<Fixture>(fixtureId);
    EXPECT_EQ(bound->fixtureModelId(), qint32(modelId));
    EXPECT_EQ(bound->name(), QStringLiteral("Spot One (Legacy)"));
    EXPECT_EQ(bound->daliColourKind(), 1);
    EXPECT_EQ(bound->dimmerCurve(), 5);
    EXPECT_EQ(bound->patchMap(), get<FixtureModel>(modelId)->patchMap());
    ASSERT_EQ(bound->elementIds().size(), 3u);
    EXPECT_EQ(bound->visibleElementIds(),
              (std::vector<quint32>{bound->elementIds()[0], bound->elementIds()[2]}));
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto element = get<FixtureElement>(bound->elementIds()[i]);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->fixtureId(), 4);
        EXPECT_EQ(element->modelElementIndex(), i);
        EXPECT_TRUE(element->allSlotValues().empty());
    }

    // A model that is not stored: the fixture stays as it was.
    Fixture before = *bound;
    inTransaction([&] {
        auto edited = Archive::editObject<Fixture>(fixtureId, m_db);
        EXPECT_THROW(edited->setModel(99, m_db), Archive::archive_exception);
        expectSameFixture(*edited, before);
    });
}

TEST_F(FixtureDatabase, ChangeModelKeepsElementsAndClearsTheirTexts)
{
    const quint32 first = add(spotModel(QStringLiteral("Spot"), false, FixtureModelSpec::kClassSpot));
    FixtureModel second = spotModel(QStringLiteral("Wash"), false, FixtureModelSpec::kClassWash);
    second.spec().dimmerCurve = 2;
    second.setPatchMap({});
    const quint32 secondId = add(second);

    for (const bool customName : {false, true}) {
        SCOPED_TRACE(customName ? "custom name" : "model's name");
        const quint32 fixtureId = add(Fixture());
        inTransaction([&] {
            auto f = Archive::editObject<Fixture>(fixtureId, m_db);
            f->setModel(qint32(first), m_db);
            if (customName)
                f->setName(QStringLiteral("Mine"));
        });
        const std::vector<quint32> elements = get<Fixture>(fixtureId)->elementIds();
        inTransaction([&] {
            auto element = Archive::editObject<FixtureElement>(elements[1], m_db);
            ASSERT_TRUE(element->setSlotValue(11, 0, QStringLiteral("Crimson"), m_db));
        });
        ASSERT_FALSE(get<FixtureElement>(elements[1])->allSlotValues().empty());

        inTransaction([&] { Archive::editObject<Fixture>(fixtureId, m_db)->changeModel(qint32(secondId), m_db); });
        const auto changed = get<Fixture>(fixtureId);
        EXPECT_EQ(changed->fixtureModelId(), qint32(secondId));
        EXPECT_EQ(changed->name(), customName ? QStringLiteral("Mine") : QStringLiteral("Wash"));
        EXPECT_EQ(changed->elementIds(), elements);
        EXPECT_EQ(changed->dimmerCurve(), 2);
        EXPECT_TRUE(changed->patchMap().empty());
        EXPECT_EQ(changed->daliColourKind(), 255);
        EXPECT_TRUE(get<FixtureElement>(elements[1])->allSlotValues().empty());
    }
}

TEST_F(FixtureDatabase, PositionsOffsetsAndModelQueries)
{
    const quint32 modelId = add(spotModel(QStringLiteral("Spot"), false, FixtureModelSpec::kClassSpot));
    const quint32 fixtureId = add(Fixture());
    inTransaction([&] { Archive::editObject<Fixture>(fixtureId, m_db)->setModel(qint32(modelId), m_db); });
    Fixture f = *get<Fixture>(fixtureId);
    const std::vector<quint32> e = f.elementIds();

    EXPECT_EQ(f.elementIndex(e[2]), 2);
    EXPECT_EQ(f.elementIndex(999), -1);
    EXPECT_EQ(f.elementPosition(e[1], m_db), QPoint(300, 100));
    EXPECT_EQ(f.elementPosition(e[2], m_db), QPoint(600, -200));
    EXPECT_EQ(f.elementPosition(999, m_db), QPoint(0, 0));

    // Patch map positions 2, 0, 1: the second element comes first.
    EXPECT_EQ(f.elementChannelOffset(e[1], -1, m_db), 0);
    EXPECT_EQ(f.elementChannelOffset(e[2], -1, m_db), 3);
    EXPECT_EQ(f.elementChannelOffset(e[0], -1, m_db), 7);
    EXPECT_EQ(f.elementChannelOffset(e[0], 0, m_db), 6);
    EXPECT_EQ(f.elementChannelOffset(999, -1, m_db), -1);
    // Without a patch map, model order.
    f.setPatchMap({});
    EXPECT_EQ(f.elementChannelOffset(e[0], -1, m_db), 0);
    EXPECT_EQ(f.elementChannelOffset(e[2], -1, m_db), 6);
    EXPECT_EQ(f.elementChannelOffset(e[2], 1, m_db), 1);

    EXPECT_EQ(f.modelPatchGroupFootprint(m_db), (std::vector<int>{0, 1}));
    EXPECT_FALSE(f.hasRKavelModel(m_db));
    const quint32 rkavel = add(spotModel(QStringLiteral("R"), false, FixtureModelSpec::kClassRkavel));
    Fixture other;
    inTransaction([&] {
        other.setModel(qint32(rkavel), m_db);
    });
    EXPECT_TRUE(other.hasRKavelModel(m_db));

    Fixture unbound;
    EXPECT_TRUE(unbound.modelPatchGroupFootprint(m_db).empty());
    EXPECT_FALSE(unbound.hasRKavelModel(m_db));
}

TEST_F(FixtureDatabase, CopySettingsFromAPlainOrADaliFixture)
{
    const quint32 plainModel = add(spotModel(QStringLiteral("Spot"), false, FixtureModelSpec::kClassSpot));
    const quint32 daliModel = add(spotModel(QStringLiteral("Dali"), false, FixtureModelSpec::kClassDali));
    const quint32 sourceId = add(Fixture());
    const quint32 daliSourceId = add(Fixture());
    const quint32 targetId = add(Fixture());
    inTransaction([&] {
        auto source = Archive::editObject<Fixture>(sourceId, m_db);
        source->setModel(qint32(plainModel), m_db);
        source->setName(QStringLiteral("Source\none"));
        source->setMaxIntensity(1000);
        source->setDimmerCurve(7);
        source->setInvertPan(true);
        source->setSwapPanTilt(true);
        auto daliSource = Archive::editObject<Fixture>(daliSourceId, m_db);
        daliSource->setModel(qint32(daliModel), m_db);
        daliSource->setName(QStringLiteral("Gear"));
        daliSource->setMaxIntensity(5);
        Archive::editObject<Fixture>(targetId, m_db)->setModel(qint32(plainModel), m_db);
    });
    inTransaction([&] {
        const auto source = get<Fixture>(sourceId);
        auto element = Archive::editObject<FixtureElement>(source->elementIds()[1], m_db);
        element->setSlotValue(11, 0, QStringLiteral("Crimson"), m_db);
    });

    inTransaction([&] {
        Archive::editObject<Fixture>(targetId, m_db)->copySettingsFrom(*get<Fixture>(sourceId), m_db);
    });
    auto target = get<Fixture>(targetId);
    EXPECT_EQ(target->name(), QStringLiteral("Source one"));
    EXPECT_EQ(target->maxIntensity(), 1000u);
    EXPECT_EQ(target->dimmerCurve(), 7);
    EXPECT_TRUE(target->invertPan());
    EXPECT_FALSE(target->invertTilt());
    EXPECT_TRUE(target->swapPanTilt());
    EXPECT_EQ(get<FixtureElement>(target->elementIds()[1])->slotValue(11, 0), QStringLiteral("Crimson"));

    inTransaction([&] {
        Archive::editObject<Fixture>(targetId, m_db)->copySettingsFrom(*get<Fixture>(daliSourceId), m_db);
    });
    target = get<Fixture>(targetId);
    EXPECT_EQ(target->name(), QStringLiteral("Gear"));
    EXPECT_EQ(target->maxIntensity(), 1000u);
    EXPECT_EQ(get<FixtureElement>(target->elementIds()[1])->slotValue(11, 0), QStringLiteral("Crimson"));
}
