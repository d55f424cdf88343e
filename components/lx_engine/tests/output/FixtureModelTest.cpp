// Fixture models: the header record and model-level records, the model's
// stored form in binary and text streams, and the older stored forms at both
// edges of every version gate.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

namespace {

Parameter makeParameter(int type, quint16 offset, quint16 defaultValue, quint16 highlight, bool isVirtual = false)
{
    Parameter p;
    p.type = type;
    p.offset = offset;
    p.defaultValue = defaultValue;
    p.highlight = highlight;
    p.isVirtual = isVirtual;
    ParamRange range;
    range.from = 0;
    range.to = p.fullValue();
    range.name = QStringLiteral("%");
    range.flags = ParamRange::kFlagPercentage;
    range.mode.bits = 0x0101;
    p.ranges.push_back(range);
    return p;
}

HueTable makeHueTable(quint32 id, const QString &name, quint8 white)
{
    HueTable table;
    table.id = id;
    table.name = name;
    table.white = white;
    for (int i = 0; i < HueTable::kLevelCount; ++i)
        table.levels[i] = quint8(i * 7 + id);
    return table;
}

// A model with every field away from its default.
std::unique_ptr<FixtureModel> fullModel()
{
    auto model = std::make_unique<FixtureModel>();
    FixtureModelSpec &spec = model->spec();
    spec.key = *FixtureModelKey::fromIds(5, 12, 7);
    spec.rdmKeys = {{0x4C5A, 3, 1}, {0x4C5A, 3, 2}, {0x0001, 0xFFFF, 255}};
    spec.uuid = QUuid::fromString(QStringLiteral("{6f1c1c1a-2b3c-4d5e-8f90-a1b2c3d4e5f6}"));
    spec.legacy = true;
    spec.setName(QStringLiteral("Pixel Bar 4"));
    spec.modelClass = FixtureModelSpec::kClassLed;
    spec.shape = FixtureModelSpec::kShapeSquare;
    spec.setSize(600, 450);
    spec.personality = 3;
    spec.generatorVersion = 0x0205;
    spec.geometry = {QPoint(0, 0), QPoint(65536, -32768), QPoint(-131072, 98304)};
    spec.sourceTime = 1700000000ull;
    spec.dimmerCurve = 7;
    model->setNote(QStringLiteral("note\nwith two lines"));

    FixtureModelElement element;
    element.name = QStringLiteral("Cell 1");
    element.parameters[0] = makeParameter(Parameter::kLtp16Bit, 0, 0x1234, 0xFFFF);
    element.parameters[1] = makeParameter(Parameter::kHtp8Bit, 2, 0, 255, true);
    element.parameters[40] = makeParameter(Parameter::kLtp8Bit, 3, 0, 255);
    element.constChannels = {{4, 200}};
    element.duplicates = {{3, 5}};
    element.patchPoints = {{0, 3}, {1, 3}};
    element.flags = FixtureModelElement::kFlagHueTable | FixtureModelElement::kFlagVirtualColourMixing;
    FixtureModelElement second = element;
    second.name = QStringLiteral("Cell 2");
    second.index = 1;
    FixtureModelElement hidden;
    hidden.name = QStringLiteral("Master");
    hidden.flags = FixtureModelElement::kFlagHidden;
    hidden.patchPoints = {{PatchPointData::kNoPatchGroup, 1}};
    model->setElements({element, second, hidden});

    model->setPatchMap({{0, 2}, {1, 0}, {PatchMapEntry::kNoPatchGroup, 1}});
    model->setPatchGroupName(0, QStringLiteral("Intensity"));
    model->setPatchGroupName(1, QStringLiteral("Fixture"));
    model->setPatchGroupName(9, QStringLiteral("Motors"));
    model->setHueTables({makeHueTable(40, QStringLiteral("Red"), 255), makeHueTable(41, QStringLiteral("White"), 0)});
    model->setDefinitionResource(QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000abcd}")));
    model->setDefinitionPath(QStringLiteral("/defs/custom bar.txt"));
    return model;
}

void expectSameModel(const FixtureModel &actual, const FixtureModel &expected)
{
    EXPECT_EQ(actual.spec(), expected.spec());
    EXPECT_EQ(actual.note(), expected.note());
    EXPECT_EQ(actual.elements(), expected.elements());
    EXPECT_EQ(actual.patchMap(), expected.patchMap());
    EXPECT_EQ(actual.patchGroups(), expected.patchGroups());
    EXPECT_EQ(actual.hueTables(), expected.hueTables());
    EXPECT_EQ(actual.definitionResource(), expected.definitionResource());
    EXPECT_EQ(actual.definitionPath(), expected.definitionPath());
}

template <class Record>
QByteArray storeBytes(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(65535);
    out.setDevice(&buffer);
    Archive::writeValue(out, record);
    out.setDevice(nullptr);
    return bytes;
}

template <class Record>
Record binaryRoundTripValue(const Record &record)
{
    Record loaded;
    const auto failure = ArchiveRoundTrip::readFailure(storeBytes(record),
                                                       [&](InStream &in) { Archive::readValue(in, loaded); });
    EXPECT_FALSE(failure.has_value()) << *failure;
    return loaded;
}

} // namespace

// --- Records ------------------------------------------------------------------

TEST(FixtureModelRecords, DefaultsAndReset)
{
    const FixtureModelSpec spec;
    EXPECT_FALSE(spec.key.isValid());
    EXPECT_TRUE(spec.rdmKeys.empty());
    EXPECT_TRUE(spec.uuid.isNull());
    EXPECT_FALSE(spec.legacy);
    EXPECT_EQ(spec.modelClass, 0);
    EXPECT_EQ(spec.shape, FixtureModelSpec::kShapeCircular);
    EXPECT_EQ(spec.width, 65535);
    EXPECT_EQ(spec.height, 65535);
    EXPECT_EQ(spec.personality, 65535);
    EXPECT_EQ(spec.generatorVersion, 65535);
    EXPECT_EQ(spec.geometry, std::vector<QPoint>{QPoint(0, 0)});
    EXPECT_EQ(spec.sourceTime, 0u);
    EXPECT_EQ(spec.dimmerCurve, 0);

    const PatchMapEntry entry;
    EXPECT_EQ(entry.patchGroup, 256);
    EXPECT_EQ(entry.position, 65535);
    const HueTable table;
    EXPECT_EQ(table.id, 0u);
    EXPECT_EQ(table.white, 255);
    EXPECT_TRUE(std::all_of(table.levels.begin(), table.levels.end(), [](quint8 level) { return level == 0; }));

    // Reset empties the content but keeps the FixtureModelSpec's legacy flag, the note
    // and the definition source.
    std::unique_ptr<FixtureModel> model = fullModel();
    model->patchGroupFootprint();
    model->reset();
    FixtureModelSpec expectedSpec;
    expectedSpec.legacy = true;
    EXPECT_EQ(model->spec(), expectedSpec);
    EXPECT_TRUE(model->elements().empty());
    EXPECT_TRUE(model->patchMap().empty());
    EXPECT_TRUE(model->patchGroups().empty());
    EXPECT_TRUE(model->hueTables().empty());
    EXPECT_TRUE(model->patchGroupFootprint().empty());
    EXPECT_EQ(model->note(), fullModel()->note());
    EXPECT_EQ(model->definitionResource(), fullModel()->definitionResource());
    EXPECT_EQ(model->definitionPath(), fullModel()->definitionPath());
}

TEST(FixtureModelRecords, NameSizeAndGeometryExtent)
{
    FixtureModelSpec spec;
    spec.setName(QStringLiteral("Wash (Legacy)"));
    EXPECT_EQ(spec.name, QStringLiteral("Wash"));
    EXPECT_FALSE(spec.legacy); // the flag is the caller's
    spec.setName(QStringLiteral("Wash (legacy)"));
    EXPECT_EQ(spec.name, QStringLiteral("Wash (legacy)"));
    spec.setName(QStringLiteral("Wash (Legacy) (Legacy)"));
    EXPECT_EQ(spec.name, QStringLiteral("Wash (Legacy)"));

    const struct
    {
        quint16 width, height, expectedWidth, expectedHeight;
    } sizes[] = {{39, 10241, 40, 10240}, {40, 10240, 40, 10240}, {0, 65535, 40, 10240}, {600, 450, 600, 450}};
    for (const auto &row : sizes) {
        SCOPED_TRACE(row.width);
        spec.setSize(row.width, row.height);
        EXPECT_EQ(spec.width, row.expectedWidth);
        EXPECT_EQ(spec.height, row.expectedHeight);
    }

    EXPECT_EQ(spec.geometryExtent(), QSizeF(1, 1));
    spec.geometry = {QPoint(0, 0), QPoint(3 * 65536, 32768), QPoint(-65536, 0)};
    EXPECT_EQ(spec.geometryExtent(), QSizeF(5, 1.5));
    // Points at both ends of the 32-bit range do not overflow the span.
    spec.geometry = {QPoint(std::numeric_limits<qint32>::min(), 0), QPoint(std::numeric_limits<qint32>::max(), 0)};
    EXPECT_DOUBLE_EQ(spec.geometryExtent().width(), (4294967295.0 + 65536.0) / 65536.0);
    spec.geometry.clear();
    EXPECT_EQ(spec.geometryExtent(), QSizeF(1, 1));
}

TEST(FixtureModelRecords, RdmKeysOrderedAndUnique)
{
    std::set<RdmKey> keys;
    keys.insert({2, 1, 0});
    keys.insert({1, 0xFFFF, 255});
    keys.insert({2, 1, 0});
    keys.insert({1, 0xFFFF, 3});
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(*keys.begin(), (RdmKey{1, 0xFFFF, 3}));
    EXPECT_EQ(*keys.rbegin(), (RdmKey{2, 1, 0}));
}

TEST(FixtureModelRecords, EveryRecordRoundTripsInBinaryAndText)
{
    const std::unique_ptr<FixtureModel> model = fullModel();
    EXPECT_EQ(binaryRoundTripValue(model->spec()), model->spec());
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(model->spec()), model->spec());
    for (const PatchMapEntry &entry : model->patchMap()) {
        EXPECT_EQ(binaryRoundTripValue(entry), entry);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(entry), entry);
    }
    for (const RdmKey &key : model->spec().rdmKeys) {
        EXPECT_EQ(binaryRoundTripValue(key), key);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(key), key);
    }
    const HueTable &table = model->hueTables().front();
    EXPECT_EQ(binaryRoundTripValue(table), table);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(table), table);
}

TEST(FixtureModelRecords, PatchMapEntryWithoutGroupDoesNotComeBackAsGroupZero)
{
    EXPECT_EQ(binaryRoundTripValue(PatchMapEntry{}).patchGroup, PatchMapEntry::kNoPatchGroup);
    EXPECT_EQ(binaryRoundTripValue(PatchMapEntry{-3, 0}).patchGroup, PatchMapEntry::kNoPatchGroup);
    EXPECT_EQ(binaryRoundTripValue(PatchMapEntry{254, 0}).patchGroup, 254);
}

TEST(FixtureModelRecords, BinaryGoldenBytes)
{
    // element code, then the fields big-endian.
    EXPECT_EQ(storeBytes(PatchMapEntry{3, 0x0102}).toHex(), QByteArray("007c" "03" "0102"));
    EXPECT_EQ(storeBytes(PatchMapEntry{}).toHex(), QByteArray("007c" "ff" "ffff"));
    EXPECT_EQ(storeBytes(RdmKey{0x4C5A, 0x0102, 9}).toHex(), QByteArray("0129" "4c5a" "0102" "09"));

    HueTable table;
    table.id = 0x28;
    table.name = QStringLiteral("Red");
    table.white = 0;
    table.levels[0] = 0xAB;
    table.levels[2047] = 0xCD;
    const QByteArray bytes = storeBytes(table).toHex();
    const QByteArray head = QByteArray("010e")  // element 270
        + "00000028"                             // id
        + "00000006" "005200650064"              // name, UTF-16
        + "00"                                   // white
        + "0022" "00000800"                      // "array", 2048 levels
        + "ab";                                  // level 0
    EXPECT_EQ(bytes.left(head.size()), head);
    EXPECT_EQ(bytes.size(), head.size() + 2047 * 2);
    EXPECT_TRUE(bytes.endsWith("cd"));
}

// --- The model's stored form -----------------------------------------------------

TEST(FixtureModelStoredForm, RoundTripsInBinaryAndText)
{
    const std::unique_ptr<FixtureModel> model = fullModel();
    const std::unique_ptr<Archive::ObjectBase> restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*model));
    auto *binary = dynamic_cast<FixtureModel *>(restored.get());
    ASSERT_NE(binary, nullptr);
    expectSameModel(*binary, *model);
    EXPECT_TRUE(binary->spec().legacy);
    EXPECT_EQ(binary->spec().name, QStringLiteral("Pixel Bar 4"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("model.txt"));
    ArchiveRoundTrip::storeText(*model, path);
    const std::unique_ptr<Archive::ObjectBase> restoredText = ArchiveRoundTrip::restoreText(path);
    auto *text = dynamic_cast<FixtureModel *>(restoredText.get());
    ASSERT_NE(text, nullptr);
    expectSameModel(*text, *model);

    // An empty model too.
    const FixtureModel empty;
    const std::unique_ptr<Archive::ObjectBase> restoredEmpty = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(empty));
    expectSameModel(dynamic_cast<FixtureModel &>(*restoredEmpty), empty);
}

TEST(FixtureModelStoredForm, CloneIsDeepWithoutObjectId)
{
    std::unique_ptr<FixtureModel> model = fullModel();
    model->setObjectId(12);
    const FixtureModel::Footprint footprint = model->patchGroupFootprint();
    const std::unique_ptr<Archive::ObjectBase> copy = model->clone();
    auto &cloned = dynamic_cast<FixtureModel &>(*copy);
    EXPECT_EQ(cloned.objectId(), Archive::kNoObject);
    EXPECT_EQ(cloned.typeId(), 230);
    expectSameModel(cloned, *model);
    EXPECT_EQ(cloned.patchGroupFootprint(), footprint);
    cloned.element(0).name = QStringLiteral("changed");
    EXPECT_EQ(model->elements()[0].name, QStringLiteral("Cell 1"));
}

TEST(FixtureModelStoredForm, LegacySuffixIsCaseSensitive)
{
    const struct
    {
        const char *stored;
        const char *name;
        bool legacy;
    } rows[] = {
        {"Spot (Legacy)", "Spot", true},
        {"Spot (legacy)", "Spot (legacy)", false},
        {" (Legacy)", "", true},
        {"Spot", "Spot", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        FixtureModel model;
        model.spec().name = QString::fromLatin1(row.stored); // as a stream would hold it
        const std::unique_ptr<Archive::ObjectBase> restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(model));
        const FixtureModelSpec &spec = dynamic_cast<FixtureModel &>(*restored).spec();
        EXPECT_EQ(spec.name, QString::fromLatin1(row.name));
        EXPECT_EQ(spec.legacy, row.legacy);
    }
}

TEST(FixtureModelStoredForm, HueTableLevelsAreBounded)
{
    const auto tableBytes = [](quint32 count) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(65535);
        out.setDevice(&buffer);
        out.beginElement(HueTable::kRecordTag, true);
        out << quint32(7) << QStringLiteral("T") << quint8(255);
        out.beginElement(StreamCode::Array, true);
        out << count;
        for (quint32 i = 0; i < std::min(count, 2049u); ++i) // a hostile count need not be backed by bytes
            out << quint8(0x11);
        out.endElement(StreamCode::Array);
        out.endElement(HueTable::kRecordTag);
        out.setDevice(nullptr);
        return bytes;
    };

    // Fewer levels than the table holds: the rest are 0, even when the table
    // held levels before.
    HueTable shortTable = fullModel()->hueTables().front();
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(tableBytes(3), [&](InStream &in) { Archive::readValue(in, shortTable); }));
    EXPECT_EQ(shortTable.levels[2], 0x11);
    EXPECT_EQ(shortTable.levels[3], 0);
    EXPECT_EQ(shortTable.levels[2047], 0);
    // Saving writes all 2048: element 2, id 4, name "T" 6, white 1, array 2 + 4.
    EXPECT_EQ(storeBytes(shortTable).size(), 2 + 4 + 6 + 1 + 2 + 4 + 2048);

    // Exactly the table's size loads; one level more refuses the stream.
    HueTable full;
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(tableBytes(2048), [&](InStream &in) { Archive::readValue(in, full); }));
    EXPECT_EQ(full.levels[2047], 0x11);
    for (const quint32 count : {2049u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        HueTable overlong;
        const auto failure = ArchiveRoundTrip::readFailure(tableBytes(count), [&](InStream &in) {
            Archive::readValue(in, overlong);
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("exceeds its capacity of 2048"), std::string::npos) << *failure;
    }
}

// --- Older stored forms -----------------------------------------------------------

namespace {

// The content of one model as an older stream holds it. Only whole-cell
// geometry, so that every version can hold it.
struct OldModel
{
    quint32 manufacturer = 0, model = 12, mode = 7;
    QString storedName = QStringLiteral("Bar (Legacy)");
    quint16 width = 60, height = 45;
    quint16 secondCellX = 1; // x of the second geometry point, in whole cells
};

void writeOldElement(OutStream &out, quint16 version)
{
    out.beginElement(FixtureModelElement::kRecordTag, true);
    out << QStringLiteral("Cell") << quint16(0) << quint16(1);
    out.beginElement(StreamCode::Map, true);
    out << quint32(1) << quint32(40); // the parameter of function 40, a hue-table function
    out.beginElement(Parameter::kRecordTag, true);
    out << qint8(Parameter::kLtp16Bit) << quint16(0) << quint16(10) << quint16(100) << qint8(1) << false << false;
    if (version < 62)
        out << true;
    out << quint16(0);
    Archive::writeValue(out, std::vector<ParamRange>{ParamRange{0, 65535, QStringLiteral("%"), 2, {}}});
    out.endElement(Parameter::kRecordTag);
    out.endElement(StreamCode::Map);
    Archive::writeValue(out, std::vector<ConstChanInfo>{});
    if ((version >= 114 && version < 120) || version >= 144)
        Archive::writeValue(out, std::vector<DuplicateChanInfo>{});
    if (version >= 73 && version <= 167)
        Archive::writeValue(out, std::vector<quint16>{});
    out.beginElement(StreamCode::List, true);
    out << quint32(1);
    out.beginElement(PatchPointData::kRecordTag, true);
    out << quint8(0);
    if (version < 120)
        out << qint16(0);
    out << quint16(2);
    out.endElement(PatchPointData::kRecordTag);
    out.endElement(StreamCode::List);
    out << quint16(360) << quint16(0) << quint16(220) << quint16(0) << false << quint16(0);
    if (version < 62)
        out << quint16(0) << quint16(0);
    out.endElement(FixtureModelElement::kRecordTag);
}

void writeOldModel(OutStream &out, quint16 version, const OldModel &old)
{
    // spec
    out.beginElement(FixtureModelSpec::kRecordTag, true);
    if (version >= 264)
        out.beginElement(FixtureModelKey::kTypeCode, true);
    if (version >= 266)
        out << quint16(old.manufacturer) << quint16(old.model) << quint16(old.mode);
    else
        out << quint16(old.manufacturer) << quint16(old.model * 64 + old.mode);
    if (version >= 264)
        out.endElement(FixtureModelKey::kTypeCode);
    if (version >= 110) {
        Archive::writeValue(out, std::set<RdmKey>{{0x4C5A, 1, 2}, {0x4C5A, 1, 3}});
    } else {
        out << quint16(0xFFFF) << quint16(0xFFFF) << quint8(0xFF); // one key, bare
    }
    if (version >= 7)
        out << QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    out << old.storedName << quint8(FixtureModelSpec::kClassLed) << quint8(FixtureModelSpec::kShapeSquare) << old.width
        << old.height;
    if (version >= 55 && version != 62)
        Archive::writeValue(out, std::vector<std::pair<qint32, qint32>>{{0, 0}, {qint32(old.secondCellX) * 65536, 0}});
    else
        Archive::writeValue(out, std::vector<std::pair<quint16, quint16>>{{0, 0}, {old.secondCellX, 0}});
    out << quint64(1234) << quint8(2) << quint16(3) << quint16(0x0102);
    out.endElement(FixtureModelSpec::kRecordTag);

    if (version >= 587)
        out << QStringLiteral("a note");
    out.beginElement(StreamCode::Vector, true);
    out << quint32(1);
    writeOldElement(out, version);
    out.endElement(StreamCode::Vector);
    Archive::writeValue(out, std::vector<PatchMapEntry>{{0, 0}});
    Archive::writeValue(out, std::map<quint32, QString>{{0, QStringLiteral("Intensity")}});
    if (version >= 73) {
        out.beginElement(StreamCode::Vector, true);
        out << quint32(1);
        out.beginElement(HueTable::kRecordTag, true);
        if (version >= 168)
            out << quint32(40);
        if (version >= 167)
            out << QStringLiteral("Hue Table 1");
        out << quint8(0);
        Archive::writeArray(out, HueTable::Levels{9, 8, 7}, 3);
        out.endElement(HueTable::kRecordTag);
        out.endElement(StreamCode::Vector);
    }
    if (version >= 609)
        out << QUuid::fromString(QStringLiteral("{aaaaaaaa-2222-3333-4444-555555555555}")) << QStringLiteral("def.txt");
}

std::unique_ptr<FixtureModel> loadOldModel(quint16 version, const OldModel &old = OldModel())
{
    return OldVersionStream::loadAs<FixtureModel>(version, [&](OutStream &out) { writeOldModel(out, version, old); });
}

} // namespace

// One row per edge of every version gate of the model, its header and its
// hue tables; the current content written in the version's own form.
TEST(FixtureModelOldForms, EveryVersionGateEdge)
{
    const quint16 versions[] = {6,   7,   54,  55,  61,  62,  63,  72,  73,  109, 110, 166, 167, 168,
                                255, 256, 263, 264, 265, 266, 299, 300, 586, 587, 608, 609, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(version);
        const std::unique_ptr<FixtureModel> model = loadOldModel(version);
        ASSERT_NE(model, nullptr);
        const FixtureModelSpec &spec = model->spec();

        // The key: manufacturer 0's model 12 had its modes renumbered.
        EXPECT_EQ(spec.key, *FixtureModelKey::fromIds(0, 12, version < 266 ? 65 : 7));
        const std::set<RdmKey> expectedRdm = version >= 110 ? std::set<RdmKey>{{0x4C5A, 1, 2}, {0x4C5A, 1, 3}}
                                                            : std::set<RdmKey>{{0xFFFF, 0xFFFF, 0xFF}};
        EXPECT_EQ(spec.rdmKeys, expectedRdm);
        EXPECT_EQ(spec.uuid.isNull(), version < 7);
        EXPECT_EQ(spec.name, QStringLiteral("Bar"));
        EXPECT_TRUE(spec.legacy);
        EXPECT_EQ(spec.modelClass, FixtureModelSpec::kClassLed);
        EXPECT_EQ(spec.shape, FixtureModelSpec::kShapeSquare);
        EXPECT_EQ(spec.width, version < 300 ? 600 : 60);
        EXPECT_EQ(spec.height, version < 300 ? 450 : 45);
        EXPECT_EQ(spec.geometry, (std::vector<QPoint>{QPoint(0, 0), QPoint(65536, 0)}));
        EXPECT_EQ(spec.sourceTime, 1234u);
        EXPECT_EQ(spec.dimmerCurve, 2);
        EXPECT_EQ(spec.personality, 3);
        EXPECT_EQ(spec.generatorVersion, 0x0102);

        EXPECT_EQ(model->note(), version >= 587 ? QStringLiteral("a note") : QString());
        ASSERT_EQ(model->elements().size(), 1u);
        EXPECT_EQ(model->patchMap(), (std::vector<PatchMapEntry>{{0, 0}}));
        EXPECT_EQ(model->patchGroupName(0), QStringLiteral("Intensity"));
        EXPECT_EQ(model->definitionPath(), version >= 609 ? QStringLiteral("def.txt") : QString());
        EXPECT_EQ(model->definitionResource().isNull(), version < 609);

        ASSERT_EQ(model->hueTables().size(), version >= 73 ? 1u : 0u);
        if (version >= 73) {
            const HueTable &table = model->hueTables().front();
            EXPECT_EQ(table.id, version >= 168 ? 40u : 0u);
            EXPECT_EQ(table.name, version >= 167 ? QStringLiteral("Hue Table 1") : QString());
            EXPECT_EQ(table.white, 0);
            EXPECT_EQ(table.levels[2], 7);
            EXPECT_EQ(table.levels[3], 0);
        }

        // Up to version 255 a hue-table parameter highlights at full (the
        // element itself first resets a non-intensity highlight to its rest
        // value); later versions keep the stored highlight.
        const Parameter &hueParameter = model->elements()[0].parameters.at(40);
        const quint16 expectedHighlight = version >= 256 ? 100 : (version >= 168 ? 65535 : 10);
        EXPECT_EQ(hueParameter.highlight, expectedHighlight);
    }
}

TEST(FixtureModelOldForms, OldGeometryIsWholeCells)
{
    // Versions up to 54 and 62 hold whole cells in 16 bits; cell 32768 and
    // above land in the negative half of the 16.16 range.
    const struct
    {
        quint16 version, cell;
        QPoint expected;
    } rows[] = {
        {54, 3, QPoint(3 * 65536, 0)},
        {62, 3, QPoint(3 * 65536, 0)},
        {62, 32767, QPoint(32767 * 65536, 0)},
        {62, 32768, QPoint(std::numeric_limits<qint32>::min(), 0)},
        {62, 65535, QPoint(-65536, 0)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.cell << " at " << row.version);
        OldModel old;
        old.secondCellX = row.cell;
        EXPECT_EQ(loadOldModel(row.version, old)->spec().geometry[1], row.expected);
    }
}

TEST(FixtureModelOldForms, ModeRenumberingOnlyForManufacturerZero)
{
    const struct
    {
        quint32 manufacturer, model, mode;
        quint16 version;
        quint32 expectedMode;
    } rows[] = {
        {0, 12, 7, 265, 65}, {0, 12, 6, 265, 64}, {0, 12, 9, 265, 67}, {0, 12, 7, 266, 7}, {5, 12, 7, 265, 7},
        {0, 17, 4, 265, 64}, {0, 17, 5, 200, 65}, {0, 11, 3, 265, 65}, {0, 83, 2, 100, 64}, {0, 13, 2, 265, 2},
        {0, 12, 10, 265, 10},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.manufacturer << "/" << row.model << "/" << row.mode << " at "
                                        << row.version);
        OldModel old;
        old.manufacturer = row.manufacturer;
        old.model = row.model;
        old.mode = row.mode;
        const std::unique_ptr<FixtureModel> model = loadOldModel(row.version, old);
        EXPECT_EQ(model->spec().key, *FixtureModelKey::fromIds(row.manufacturer, row.model, row.expectedMode));
    }
}

TEST(FixtureModelOldForms, SizeInWholeUnitsKeepsSixteenBits)
{
    OldModel old;
    old.width = 6554; // 65540 does not fit: the 16-bit product is kept
    old.height = 0;
    const std::unique_ptr<FixtureModel> model = loadOldModel(299, old);
    EXPECT_EQ(model->spec().width, quint16(65540));
    EXPECT_EQ(model->spec().height, 0);
}
