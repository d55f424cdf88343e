#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QTemporaryDir>

#include <array>
#include <functional>
#include <stdexcept>

namespace {

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

BitVector universesOf(std::size_t width, std::initializer_list<std::size_t> recorded)
{
    BitVector bits(width);
    for (const std::size_t universe : recorded)
        bits.set(universe);
    return bits;
}

DmxRecording someRecording()
{
    DmxRecording recording;
    recording.setName(QStringLiteral("Opening night"));
    recording.setDescription(QStringLiteral("Façade <test> & \"run\"\nsecond line"));
    recording.setRecordingId(QUuid(QStringLiteral("{6b0b6f0e-2a1c-4c55-9a57-3c1f2e0d9b11}")));
    recording.setDuration(0x0123456789ABCDEFull);
    recording.setProtocol(DmxRecording::kProtocolSacn);
    recording.setUniverses(universesOf(70, {1, 3, 69}));
    recording.setFrameRate(43.5);
    recording.setResourceId(QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
    recording.setFilePath(QStringLiteral("C:\\Shows\\opening.night.qlrec"));
    recording.setOutputTarget(1, 7);
    recording.setOutputTarget(69, 0x7FFFFFFF);
    return recording;
}

void expectSameFields(const DmxRecording &a, const DmxRecording &b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.recordingId(), b.recordingId());
    EXPECT_EQ(a.duration(), b.duration());
    EXPECT_EQ(a.protocol(), b.protocol());
    EXPECT_EQ(a.universes(), b.universes());
    EXPECT_EQ(a.frameRate(), b.frameRate());
    EXPECT_EQ(a.resourceId(), b.resourceId());
    EXPECT_EQ(a.filePath(), b.filePath());
    EXPECT_EQ(a.outputMapping(), b.outputMapping());
}

// Steps 1 to 9 of the stored form, as every version writes them.
void writeFields(OutStream &out, const DmxRecording &recording)
{
    out << recording.name() << recording.description() << recording.recordingId() << recording.duration()
        << recording.protocol() << recording.universes() << recording.frameRate() << recording.resourceId()
        << recording.filePath();
}

} // namespace

TEST(DmxRecording, FactoryDefaultsAndTheirStoredBytes)
{
    EXPECT_EQ(Archive::typeNameOf(621), QStringLiteral("DmxRecording"));
    EXPECT_EQ(DmxRecording::kArrayId, 55u);
    const auto made = Archive::makeObject(DmxRecording::kTypeCode);
    const auto *recording = dynamic_cast<const DmxRecording *>(made.get());
    ASSERT_NE(recording, nullptr);
    EXPECT_TRUE(recording->name().isEmpty());
    EXPECT_TRUE(recording->recordingId().isNull());
    EXPECT_EQ(recording->duration(), 0u);
    EXPECT_EQ(recording->protocol(), 65535);
    EXPECT_EQ(recording->universes().size(), 0u);
    EXPECT_EQ(recording->frameRate(), 0.0);
    EXPECT_TRUE(recording->outputMapping().empty());
    for (const quint16 universe : {quint16(0), quint16(1), quint16(65535)}) {
        EXPECT_FALSE(recording->isRecorded(universe));
        EXPECT_EQ(recording->outputTarget(universe), -1);
    }
    for (const qint32 target : {-1, 0, 7})
        EXPECT_EQ(recording->recordedUniverseFor(target), 65535);

    const QByteArray expected = QByteArray::fromHex("026d"                              // element 621
                                                    "ffffffff ffffffff"                 // name, description
                                                    "00000000000000000000000000000000"  // recordingId
                                                    "0000000000000000"                  // duration
                                                    "ffff"                              // protocol
                                                    "0018 00000000"                     // universes
                                                    "0000000000000000"                  // frameRate
                                                    "00000000000000000000000000000000"  // resourceId
                                                    "ffffffff"                          // filePath
                                                    "0008 00000000");                   // outputMapping
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(*recording)), hexOf(expected));
}

TEST(DmxRecording, RoundTripsBinaryTextAndClone)
{
    DmxRecording recording = someRecording();
    recording.setObjectId(12);
    const QByteArray bytes = ArchiveRoundTrip::store(recording);
    // The mapping in ascending universe order, object ids as quint32.
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0008 00000002 0001 00000007 0045 7fffffff")));
    expectSameFields(dynamic_cast<const DmxRecording &>(*ArchiveRoundTrip::restore(bytes)), recording);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("recording.txt"));
    ArchiveRoundTrip::storeText(recording, path);
    expectSameFields(dynamic_cast<const DmxRecording &>(*ArchiveRoundTrip::restoreText(path)), recording);

    const auto copy = recording.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameFields(dynamic_cast<const DmxRecording &>(*copy), recording);
}

TEST(DmxRecording, OutputMapping)
{
    DmxRecording recording;
    recording.setUniverses(universesOf(4, {1, 3}));

    // Only recorded universes are mapped; a second mapping replaces the first.
    EXPECT_EQ(recording.setOutputTarget(2, 9), -1);
    EXPECT_EQ(recording.setOutputTarget(4, 9), -1); // beyond the recorded set
    EXPECT_TRUE(recording.outputMapping().empty());
    EXPECT_EQ(recording.setOutputTarget(3, 5), -1);
    EXPECT_EQ(recording.setOutputTarget(3, 9), 5);
    EXPECT_EQ(recording.setOutputTarget(1, 9), -1);
    EXPECT_EQ(recording.outputMapping(), (DmxRecording::OutputMapping{{1, 9}, {3, 9}}));

    // Both map to 9: the lower universe answers.
    EXPECT_EQ(recording.recordedUniverseFor(9), 1);
    EXPECT_EQ(recording.recordedUniverseFor(5), 65535);
    EXPECT_TRUE(recording.mapsTo(9));
    EXPECT_FALSE(recording.mapsTo(-1));

    // What a project universe plays: its mapped universe, else the recorded
    // universe of its own number.
    const struct
    {
        const char *name;
        qint32 target;
        quint16 number;
        quint16 played;
    } rows[] = {
        {"mapped wins over the same number", 9, 3, 1},
        {"unmapped, same number recorded", 11, 3, 3},
        {"unmapped, same number not recorded", 11, 2, 65535},
        {"unmapped, number beyond the set", 11, 65535, 65535},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(recording.recordedUniverseFeeding(row.target, row.number), row.played);
    }

    recording.removeOutputTargets(9);
    EXPECT_TRUE(recording.outputMapping().empty());
    EXPECT_FALSE(recording.mapsTo(9));
}

// A mapping of a universe that is no longer recorded (the set shrank, or a
// stored file held one) does not play, and goes with its Universe.
TEST(DmxRecording, MappingOfAnUnrecordedUniverse)
{
    DmxRecording recording;
    recording.setUniverses(universesOf(4, {2, 3}));
    recording.setOutputTarget(2, 6);
    recording.setOutputTarget(3, 6);
    recording.setUniverses(universesOf(4, {3}));

    EXPECT_EQ(recording.outputTarget(2), 6);
    EXPECT_EQ(recording.recordedUniverseFor(6), 3);
    EXPECT_TRUE(recording.mapsTo(6));
    recording.removeOutputTargets(6);
    EXPECT_FALSE(recording.mapsTo(6));
    EXPECT_TRUE(recording.outputMapping().empty());
}

TEST(DmxRecording, ProtocolFromMetadataText)
{
    EXPECT_EQ(DmxRecording::protocolFromText(QStringLiteral("artnet")), 4);
    EXPECT_EQ(DmxRecording::protocolFromText(QStringLiteral("sacn")), 16);
    EXPECT_EQ(DmxRecording::protocolFromText(QStringLiteral("ArtNet")), 255);
    EXPECT_EQ(DmxRecording::protocolFromText(QString()), 255);
}

// The mapping's stored form changed at 684, 690 and 702; the two earlier
// forms are read past and dropped, and every version saves the current form.
TEST(DmxRecording, OldFormsAtTheVersionGates)
{
    enum class Mapping { None, Pairs, Addresses, Current };
    const struct
    {
        quint16 version;
        Mapping form;
    } rows[] = {
        {1, Mapping::None},        {683, Mapping::None},      {684, Mapping::Pairs},
        {689, Mapping::Pairs},     {690, Mapping::Addresses}, {700, Mapping::Addresses},
        {701, Mapping::Addresses}, {702, Mapping::Current},   {780, Mapping::Current},
    };
    const DmxRecording expected = someRecording();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        const auto recording = OldVersionStream::loadAs<DmxRecording>(row.version, [&](OutStream &out) {
            writeFields(out, expected);
            switch (row.form) {
            case Mapping::None:
                break;
            case Mapping::Pairs:
                Archive::writeValue(out, std::map<quint16, std::pair<quint16, quint16>>{{1, {2, 3}}, {69, {0, 1}}});
                break;
            case Mapping::Addresses:
                Archive::writeValue(out, std::map<quint16, UniverseAddress>{{1, UniverseAddress{16, 4, 0}},
                                                                            {3, UniverseAddress{8, 2, 1}}});
                break;
            case Mapping::Current:
                out.beginElement(StreamCode::Map, true);
                out << quint32(3) << quint16(1) << quint32(99) << quint16(69) << quint32(0x7FFFFFFF)
                    << quint16(1) << quint32(7); // a repeated universe keeps the value read last
                out.endElement(StreamCode::Map);
                break;
            }
        });
        DmxRecording withMapping = someRecording();
        if (row.form != Mapping::Current) {
            withMapping.removeOutputTargets(7);
            withMapping.removeOutputTargets(0x7FFFFFFF);
        }
        expectSameFields(*recording, withMapping);
        // Saved again: the current form, with a count of 0 for the dropped forms.
        EXPECT_EQ(ArchiveRoundTrip::store(*recording), ArchiveRoundTrip::store(withMapping));
    }
}

TEST(DmxRecording, DamagedStreams)
{
    const auto failure = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
        out.setDevice(&buffer);
        out.beginElement(DmxRecording::kTypeCode, true);
        content(out);
        out.endElement(DmxRecording::kTypeCode);
        out.setDevice(nullptr);
        return ArchiveRoundTrip::readFailure(bytes, [](InStream &in) { (void)ArchiveRoundTrip::readObject(in); });
    };
    const DmxRecording recording = someRecording();
    const auto writeTail = [&](OutStream &out) {
        out << recording.frameRate() << recording.resourceId() << recording.filePath();
        out.beginElement(StreamCode::Map, true);
        out << quint32(0);
        out.endElement(StreamCode::Map);
    };
    const auto writeHead = [&](OutStream &out) {
        out << recording.name() << recording.description() << recording.recordingId() << recording.duration()
            << recording.protocol();
    };

    // 65536 universes is the widest set there can be; one more is damage.
    EXPECT_FALSE(failure([&](OutStream &out) {
                     writeHead(out);
                     out << BitVector(65536);
                     writeTail(out);
                 }).has_value());
    const auto tooWide = failure([&](OutStream &out) {
        writeHead(out);
        out << BitVector(65537);
        writeTail(out);
    });
    ASSERT_TRUE(tooWide.has_value());
    EXPECT_EQ(*tooWide, "Stored count 65537 in element bitvector exceeds the limit of 65536");
    // A set too wide to load is never saved: the setter keeps the 65536
    // bits that universe numbers can name.
    DmxRecording wide;
    BitVector bits = universesOf(70000, {65535, 69999});
    wide.setUniverses(bits);
    EXPECT_EQ(wide.universes().size(), 65536u);
    EXPECT_TRUE(wide.isRecorded(65535));
    const auto reloaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(wide));
    EXPECT_EQ(dynamic_cast<const DmxRecording &>(*reloaded).universes(), wide.universes());

    // A mapping count far beyond the entries that follow.
    EXPECT_TRUE(failure([&](OutStream &out) {
                    writeFields(out, recording);
                    out.beginElement(StreamCode::Map, true);
                    out << quint32(0x7FFFFFFF) << quint16(1) << quint32(2);
                    out.endElement(StreamCode::Map);
                }).has_value());
    // Cut off before the mapping.
    EXPECT_TRUE(failure([&](OutStream &out) { writeFields(out, recording); }).has_value());
}

namespace {

// A database holding recordings 0 (named), 2 (unnamed, path with two
// extensions) and 3 (unnamed, a path with '/' and no extension).
class DmxRecordingNames : public ::testing::Test
{
protected:
    DmxRecordingNames()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 2> table{{
            {DmxRecording::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("recordings"), 16},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::Transaction transaction(m_db);
        add(0, QStringLiteral("Finale"), QStringLiteral("C:\\Shows\\finale.qlrec"));
        add(2, QString(), QStringLiteral("C:\\Shows\\show.final.qlrec"));
        add(3, QString(), QStringLiteral("/home/op/take two"));
        transaction.commit();
    }
    ~DmxRecordingNames() override { Archive::closeDatabase(m_db); }

    void add(Archive::ObjectId id, const QString &name, const QString &path)
    {
        auto recording = Archive::ObjectPtr<DmxRecording>::make();
        recording->setName(name);
        recording->setFilePath(path);
        Archive::createObject(DmxRecording::kArrayId, id, recording, m_db);
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(DmxRecordingNames, DisplayName)
{
    const struct
    {
        const char *name;
        qint32 number;
        bool withoutExtension;
        const char *text;
        int fromFile; // 0 false, 1 true, -1 left unchanged
    } rows[] = {
        {"named", 0, true, "Finale", 0},
        {"only the last extension removed", 2, true, "show.final", 1},
        {"whole file name", 2, false, "show.final.qlrec", 1},
        {"no extension to remove", 3, true, "take two", 1},
        {"empty slot", 1, true, "", -1},
        {"beyond the array", 100, false, "", -1},
        {"none", -1, false, "", -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool before : {false, true}) {
            bool fromFile = before;
            EXPECT_EQ(dmxRecordingDisplayName(row.number, row.withoutExtension, &fromFile, m_db).toStdString(),
                      row.text);
            EXPECT_EQ(fromFile, row.fromFile < 0 ? before : row.fromFile == 1);
        }
        EXPECT_EQ(dmxRecordingDisplayName(row.number, row.withoutExtension, nullptr, m_db).toStdString(), row.text);
    }
}
