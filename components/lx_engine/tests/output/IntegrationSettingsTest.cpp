#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DaliIntegrationSettings.h"
#include "components/lx_engine/output/MqttIntegrationSettings.h"
#include "components/lx_engine/output/RKavelOutputs.h"
#include "components/lx_engine/output/RKavelScene.h"
#include "components/lx_engine/output/RKavelScenes.h"
#include "components/lx_engine/output/SimpleEthernetApiSettings.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

// Stores `object` (with an object number, which no save may write) in the
// binary and the text stream and clones it; each copy must be of the same
// class and pass `expectSame` against the original.
template <class T>
void expectRoundTrips(const T &object, const std::function<void(const T &, const T &)> &expectSame)
{
    auto numbered = object.clone();
    numbered->setObjectId(12);
    const auto &original = dynamic_cast<const T &>(*numbered);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(original));
    const auto *fromBinary = dynamic_cast<const T *>(binary.get());
    ASSERT_NE(fromBinary, nullptr);
    expectSame(*fromBinary, object);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("object.txt"));
    ArchiveRoundTrip::storeText(original, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto *fromText = dynamic_cast<const T *>(text.get());
    ASSERT_NE(fromText, nullptr);
    expectSame(*fromText, object);

    const auto copy = original.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    const auto *copied = dynamic_cast<const T *>(copy.get());
    ASSERT_NE(copied, nullptr);
    expectSame(*copied, object);
}

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

std::string hexOf(const char *hex)
{
    return hexOf(QByteArray::fromHex(hex));
}

// Bytes of element `code` holding `content`, in the in-memory binary form.
QByteArray elementBytes(int code, const std::function<void(OutStream &)> &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    out.beginElement(code, true);
    content(out);
    out.endElement(code);
    out.setDevice(nullptr);
    return bytes;
}

} // namespace

TEST(IntegrationSettings, RegisteredCodesAndNames)
{
    const struct
    {
        int code;
        const char *name;
        bool makes;
    } rows[] = {
        {553, "SimpleEthernetApiSettings", true}, {650, "RKavelOutputs", true}, {651, "RKavelOutputs", false},
        {655, "RKavelScenes", true},              {690, "RKavelScene", true},   {750, "DaliIntegrationSettings", true},
        {751, "DaliIntegrationSettings", false},  {756, "MqttIntegrationSettings", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        if (row.makes) {
            const auto made = Archive::makeObject(row.code);
            EXPECT_EQ(made->typeId(), row.code);
            EXPECT_EQ(made->objectId(), Archive::kNoObject);
        } else {
            EXPECT_THROW(Archive::makeObject(row.code), std::runtime_error);
        }
    }
}

// ---- SimpleEthernetApiSettings ----------------------------------------------

TEST(SimpleEthernetApiSettings, DefaultsStoredBytesAndRoundTrip)
{
    const SimpleEthernetApiSettings settings;
    EXPECT_FALSE(settings.firstFlag());
    EXPECT_EQ(settings.port(), 1025);
    EXPECT_FALSE(settings.secondFlag());
    EXPECT_EQ(settings.number(), 0u);
    EXPECT_EQ(settings.secondPort(), 1025);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(settings)), hexOf("0229"       // element 553
                                                              "00"         // first flag
                                                              "0401"       // port 1025
                                                              "00"         // second flag
                                                              "00000000"   // number
                                                              "0401"));    // second port

    SimpleEthernetApiSettings changed;
    EXPECT_FALSE(changed.setFirstFlag(true));
    EXPECT_EQ(changed.setPort(0), 1025);
    EXPECT_FALSE(changed.setSecondFlag(true));
    EXPECT_EQ(changed.setNumber(0xDEADBEEF), 0u);
    EXPECT_EQ(changed.setSecondPort(65535), 1025);
    EXPECT_EQ(changed.setSecondPort(65535), 65535);
    // A 0 port written by this version stays 0.
    expectRoundTrips<SimpleEthernetApiSettings>(changed, [](const auto &a, const auto &b) {
        EXPECT_EQ(a.firstFlag(), b.firstFlag());
        EXPECT_EQ(a.port(), b.port());
        EXPECT_EQ(a.secondFlag(), b.secondFlag());
        EXPECT_EQ(a.number(), b.number());
        EXPECT_EQ(a.secondPort(), b.secondPort());
    });
}

// Some versions wrote 0 for a port at its default; only those turn 0 into
// 1025, each port by itself.
TEST(SimpleEthernetApiSettings, ZeroPortAtTheVersionGates)
{
    const struct
    {
        quint16 version;
        quint16 storedPort;
        quint16 storedSecondPort;
        quint16 port;
        quint16 secondPort;
    } rows[] = {
        {1, 0, 0, 1025, 1025},        {552, 0, 0, 1025, 1025},  {552, 0, 80, 1025, 80},
        {553, 0, 0, 0, 0},            {579, 0, 0, 0, 0},        {580, 0, 0, 1025, 1025},
        {600, 9, 0, 9, 1025},         {609, 0, 0, 1025, 1025},  {610, 0, 0, 0, 0},
        {780, 0, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << " ports " << row.storedPort << ", "
                                        << row.storedSecondPort);
        const auto settings = OldVersionStream::loadAs<SimpleEthernetApiSettings>(row.version, [&](OutStream &out) {
            out << true << row.storedPort << true << quint32(77) << row.storedSecondPort;
        });
        EXPECT_TRUE(settings->firstFlag());
        EXPECT_EQ(settings->port(), row.port);
        EXPECT_TRUE(settings->secondFlag());
        EXPECT_EQ(settings->number(), 77u);
        EXPECT_EQ(settings->secondPort(), row.secondPort);
    }
}

// ---- MqttIntegrationSettings ------------------------------------------------

TEST(MqttIntegrationSettings, DefaultsStoredBytesAndRoundTrip)
{
    const MqttIntegrationSettings settings;
    EXPECT_EQ(settings.port(), 1883);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(settings)), hexOf("02f4"       // element 756
                                                              "00"         // first flag
                                                              "ffffffff"   // first text: null
                                                              "075b"       // port 1883
                                                              "00"         // second flag
                                                              "ffffffff"   // second text
                                                              "ffffffff"   // third text
                                                              "ffffffff")); // fourth text

    MqttIntegrationSettings changed;
    changed.setFirstFlag(true);
    EXPECT_TRUE(changed.setFirstText(QStringLiteral("broker.example")).isEmpty());
    EXPECT_EQ(changed.setPort(8883), 1883);
    changed.setSecondFlag(true);
    changed.setSecondText(QStringLiteral("lanterix/<site> & \"hall\""));
    changed.setThirdText(QStringLiteral("user"));
    changed.setFourthText(QStringLiteral("line one\nline two"));
    expectRoundTrips<MqttIntegrationSettings>(changed, [](const auto &a, const auto &b) {
        EXPECT_EQ(a.firstFlag(), b.firstFlag());
        EXPECT_EQ(a.firstText(), b.firstText());
        EXPECT_EQ(a.port(), b.port());
        EXPECT_EQ(a.secondFlag(), b.secondFlag());
        EXPECT_EQ(a.secondText(), b.secondText());
        EXPECT_EQ(a.thirdText(), b.thirdText());
        EXPECT_EQ(a.fourthText(), b.fourthText());
    });
}

// ---- DaliIntegrationSettings ------------------------------------------------

namespace {

void expectSameDali(const DaliIntegrationSettings &a, const DaliIntegrationSettings &b)
{
    EXPECT_EQ(a.firstFlag(), b.firstFlag());
    EXPECT_TRUE(a.table() == b.table());
}

// Entry `key` with `count` stored records, slot i holding {i, i + 100, i + 200}.
void writeDaliEntry(OutStream &out, quint32 key, quint32 count)
{
    out << key;
    out.beginElement(StreamCode::Array, true);
    out << count;
    for (quint32 i = 0; i < count; ++i) {
        out.beginElement(DaliIntegrationSettings::AddressRecord::kRecordTag, true);
        out << i << i + 100 << i + 200;
        out.endElement(DaliIntegrationSettings::AddressRecord::kRecordTag);
    }
    out.endElement(StreamCode::Array);
}

std::unique_ptr<Archive::ObjectBase> restoreDali(const std::function<void(OutStream &)> &entries)
{
    return ArchiveRoundTrip::restore(elementBytes(DaliIntegrationSettings::kTypeCode, [&](OutStream &out) {
        out << true;
        out.beginElement(StreamCode::Map, true);
        entries(out);
        out.endElement(StreamCode::Map);
    }));
}

} // namespace

TEST(DaliIntegrationSettings, DefaultsStoredBytesAndRoundTrip)
{
    const DaliIntegrationSettings empty;
    EXPECT_FALSE(empty.firstFlag());
    EXPECT_TRUE(empty.table().empty());
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(empty)), hexOf("02ee 00 0008 00000000"));

    DaliIntegrationSettings::Table table;
    DaliIntegrationSettings::Slots &records = table[0x80000001];
    records[0].values = {1, 2, 3};
    records[15].values = {0, 0, 0x7FFFFFFF};
    table[0];
    DaliIntegrationSettings settings;
    settings.setFirstFlag(true);
    EXPECT_TRUE(settings.setTable(table).empty());

    // Every entry writes all 16 records; a slot never set writes three -1.
    QByteArray expected = QByteArray::fromHex("02ee 01 0008 00000002"
                                              "00000000 0022 00000010");
    for (int i = 0; i < 16; ++i)
        expected += QByteArray::fromHex("02ef ffffffff ffffffff ffffffff");
    expected += QByteArray::fromHex("80000001 0022 00000010 02ef 00000001 00000002 00000003");
    for (int i = 1; i < 15; ++i)
        expected += QByteArray::fromHex("02ef ffffffff ffffffff ffffffff");
    expected += QByteArray::fromHex("02ef 00000000 00000000 7fffffff");
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(settings)), hexOf(expected));

    expectRoundTrips<DaliIntegrationSettings>(settings, expectSameDali);
}

TEST(DaliIntegrationSettings, StoredSlotCounts)
{
    // Two records stored: the other 14 keep -1 and are saved as 16.
    const auto loaded = restoreDali([](OutStream &out) {
        out << quint32(1);
        writeDaliEntry(out, 9, 2);
    });
    const auto &settings = dynamic_cast<const DaliIntegrationSettings &>(*loaded);
    ASSERT_EQ(settings.table().size(), 1u);
    const auto &records = settings.table().at(9);
    EXPECT_EQ(records[1].values, (std::array<quint32, 3>{1, 101, 201}));
    EXPECT_EQ(records[2], DaliIntegrationSettings::AddressRecord());
    EXPECT_EQ(records[15], DaliIntegrationSettings::AddressRecord());
    const auto again = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(settings));
    expectSameDali(dynamic_cast<const DaliIntegrationSettings &>(*again), settings);

    // A key stored twice reads its second records over the first entry.
    const auto repeated = restoreDali([](OutStream &out) {
        out << quint32(2);
        writeDaliEntry(out, 9, 3);
        out << quint32(9);
        out.beginElement(StreamCode::Array, true);
        out << quint32(1);
        out.beginElement(DaliIntegrationSettings::AddressRecord::kRecordTag, true);
        out << quint32(7) << quint32(7) << quint32(7);
        out.endElement(DaliIntegrationSettings::AddressRecord::kRecordTag);
        out.endElement(StreamCode::Array);
    });
    const auto &twice = dynamic_cast<const DaliIntegrationSettings &>(*repeated).table();
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.at(9)[0].values, (std::array<quint32, 3>{7, 7, 7}));
    EXPECT_EQ(twice.at(9)[2].values, (std::array<quint32, 3>{2, 102, 202}));

    // More than 16 records is a damaged stream: nothing is written past the
    // records of the entry.
    EXPECT_THROW(restoreDali([](OutStream &out) {
                     out << quint32(1);
                     writeDaliEntry(out, 9, 17);
                 }),
                 std::runtime_error);
    // A table count far beyond the entries that follow.
    EXPECT_THROW(restoreDali([](OutStream &out) { out << quint32(0xFFFFFFFF); }), std::runtime_error);
}

// ---- RKavelOutputs ----------------------------------------------------------

namespace {

void expectSameOutputs(const RKavelOutputs &a, const RKavelOutputs &b)
{
    EXPECT_TRUE(a.outputs() == b.outputs());
}

// The table stored below version 601: `firstValues.size()` records, record i
// holding firstValues[i] and 1000 + i.
void writeLegacyTable(OutStream &out, const std::vector<quint8> &firstValues)
{
    out.beginElement(StreamCode::Array, true);
    out << quint32(firstValues.size());
    for (std::size_t i = 0; i < firstValues.size(); ++i) {
        out.beginElement(RKavelOutputs::OutputRecord::kRecordTag, true);
        out << firstValues[i] << quint32(1000 + i);
        out.endElement(RKavelOutputs::OutputRecord::kRecordTag);
    }
    out.endElement(StreamCode::Array);
}

} // namespace

TEST(RKavelOutputs, DefaultsStoredBytesAndRoundTrip)
{
    const RKavelOutputs empty;
    EXPECT_TRUE(empty.outputs().empty());
    const RKavelOutputs::OutputRecord record;
    EXPECT_EQ(record.firstValue, 0);
    EXPECT_EQ(record.secondValue, 0xFFFFFFFFu);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(empty)), hexOf("028a 0006 00000000"));

    RKavelOutputs outputs;
    // Stored order is kept, repeats included.
    outputs.setOutputs({{200, {5, 0x01020304}}, {3, {0, 0xFFFFFFFF}}, {200, {1, 2}}});
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(outputs)), hexOf("028a 0006 00000003"
                                                             "0010 c8 028b 05 01020304"
                                                             "0010 03 028b 00 ffffffff"
                                                             "0010 c8 028b 01 00000002"));
    expectRoundTrips<RKavelOutputs>(outputs, expectSameOutputs);
}

TEST(RKavelOutputs, OldTableAtTheVersionGate)
{
    // Slots {0, 5, 0, 7}: the records whose value is 0 are dropped, the others
    // numbered by their slot.
    for (const quint16 version : {quint16(1), quint16(600)}) {
        SCOPED_TRACE(version);
        const auto outputs = OldVersionStream::loadAs<RKavelOutputs>(
            version, [](OutStream &out) { writeLegacyTable(out, {0, 5, 0, 7}); });
        const RKavelOutputs::Outputs expected{{1, {5, 1001}}, {3, {7, 1003}}};
        EXPECT_TRUE(outputs->outputs() == expected);
        EXPECT_EQ(hexOf(ArchiveRoundTrip::store(*outputs)), hexOf("028a 0006 00000002"
                                                                  "0010 01 028b 05 000003e9"
                                                                  "0010 03 028b 07 000003eb"));
    }
    // A full table of 16 keeps slot 15; an empty one gives no outputs.
    std::vector<quint8> full(16, 0);
    full[15] = 1;
    EXPECT_EQ(OldVersionStream::loadAs<RKavelOutputs>(600, [&](OutStream &out) { writeLegacyTable(out, full); })
                  ->outputs(),
              (RKavelOutputs::Outputs{{15, {1, 1015}}}));
    EXPECT_TRUE(OldVersionStream::loadAs<RKavelOutputs>(600, [](OutStream &out) { writeLegacyTable(out, {}); })
                    ->outputs()
                    .empty());

    // From 601 the list form is read as stored.
    for (const quint16 version : {quint16(601), quint16(780)}) {
        SCOPED_TRACE(version);
        const RKavelOutputs::Outputs stored{{0, {0, 9}}, {42, {3, 4}}};
        const auto outputs = OldVersionStream::loadAs<RKavelOutputs>(
            version, [&](OutStream &out) { Archive::writeValue(out, stored); });
        EXPECT_TRUE(outputs->outputs() == stored);
    }
}

TEST(RKavelOutputs, OldTableOfMoreThanSixteenRecordsIsDamaged)
{
    EXPECT_ANY_THROW(OldVersionStream::load(600, RKavelOutputs::kTypeCode, [](OutStream &out) {
        writeLegacyTable(out, std::vector<quint8>(17, 1));
    }));
}

// ---- RKavelScenes and RKavelScene -------------------------------------------

TEST(RKavelScenes, StoredBytesAndRoundTrip)
{
    RKavelScenes scenes;
    EXPECT_TRUE(scenes.scenes().empty());
    EXPECT_TRUE(scenes.setScenes({{0xFFFFFFFF, 1}, {2, 255}}).empty());
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(scenes)), hexOf("028f 0008 00000002"
                                                            "00000002 ff"
                                                            "ffffffff 01"));
    expectRoundTrips<RKavelScenes>(scenes, [](const auto &a, const auto &b) { EXPECT_EQ(a.scenes(), b.scenes()); });

    // A key stored twice keeps the value read last.
    const auto repeated = ArchiveRoundTrip::restore(QByteArray::fromHex("028f 0008 00000002 00000005 01 00000005 02"));
    EXPECT_EQ(dynamic_cast<const RKavelScenes &>(*repeated).scenes(), (RKavelScenes::Scenes{{5, 2}}));
}

TEST(RKavelScene, StoresOnlyItsTags)
{
    const RKavelScene empty;
    EXPECT_EQ(empty.tags().size(), 0u);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(empty)), hexOf("02b2 0018 00000000"));

    RKavelScene scene;
    BitVector tags(10);
    tags.set(0);
    tags.set(9);
    scene.setTags(tags);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(scene)), hexOf("02b2 0018 0000000a 01 02"));
    expectRoundTrips<RKavelScene>(scene, [](const auto &a, const auto &b) { EXPECT_EQ(a.tags(), b.tags()); });
    EXPECT_NE(dynamic_cast<const TaggableObject *>(Archive::makeObject(RKavelScene::kTypeCode).get()), nullptr);
}
