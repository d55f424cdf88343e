// The legacy media resources, override properties, panoramas and panorama
// content instances, and the keyed tables that the legacy password store and
// project root nest: current bytes, round trips through both streams, every
// older form at both edges of its version gates, and the tables' duplicate
// and hostile entries.

#include "components/lx_engine/programming/YivLegacyTables.h"
#include "components/lx_engine/programming/YivMediaResource.h"
#include "components/lx_engine/programming/YivOverrideProperties.h"
#include "components/lx_engine/programming/YivPanorama.h"
#include "components/lx_engine/programming/YivPanoramaContentInstance.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

const QUuid kUuid = QUuid::fromString(QStringLiteral("{9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d}"));

Yiv::MediaResource sampleResource()
{
    Yiv::MediaResource resource;
    resource.setReference(Yiv::MediaReference(1, 2, 3));
    resource.setValueA(4);
    resource.setValueB(5);
    resource.setValueC(6);
    resource.setUuid(kUuid);
    resource.setValueD(7);
    resource.setName(QStringLiteral("Clip & <loop>"));
    return resource;
}

Yiv::OverrideProperties sampleOverrides()
{
    Yiv::OverrideProperties overrides;
    overrides.setBytes(200, 5, 20);
    overrides.setValueA(-15);
    overrides.setValueB(180);
    overrides.setFlagA(false);
    overrides.setValueC(33);
    overrides.setName(QStringLiteral("Override"));
    overrides.setUuid(kUuid);
    overrides.setColour(0x80112233);
    overrides.setByteD(9);
    return overrides;
}

Yiv::Panorama samplePanorama()
{
    Yiv::Panorama panorama;
    panorama.setIdentity(UserObjectId(6, QStringLiteral("Facade")));
    panorama.setSize(QSize(3840, 720));
    panorama.setValueA(2);
    panorama.setUuid(kUuid);
    panorama.setText(QStringLiteral("west"));
    panorama.setModeA(250);
    panorama.setFlagA(false);
    panorama.setColour(0x7F010203);
    panorama.setValueB(-8);
    panorama.setValueC(9);
    return panorama;
}

Yiv::PanoramaContentInstance sampleInstance()
{
    Yiv::PanoramaContentInstance instance;
    instance.setIds(1, 2, 3, -4);
    instance.setUuid(kUuid);
    instance.setModeA(254);
    instance.setPosition(QPoint(-5, 600));
    instance.setShorts(-1, 2, 32767, -32768);
    instance.setValueA(0xFEDCBA98);
    instance.setFlagA(true);
    return instance;
}

// The binary bytes of `object`'s current form: two objects with the same
// bytes hold the same fields, since every field is saved.
QByteArray bytesOf(const Archive::ObjectBase &object)
{
    return ArchiveRoundTrip::store(object);
}

// The text of the std::runtime_error `action` throws, or nothing.
std::optional<std::string> failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::runtime_error &error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

} // namespace

TEST(YivLegacyRecords, CurrentFormBytes)
{
    struct Row
    {
        const char *name;
        std::function<void(OutStream &)> write;
        const char *hex;
    };
    const Row rows[] = {
        {"media resource",
         [](OutStream &out) {
             Yiv::MediaResource resource = sampleResource();
             resource.setUuid(QUuid());
             resource.setName(QStringLiteral("M"));
             resource.save(out);
         },
         "0178" "00000001" "00000002" "00000003" // reference (376): a, b, c
         "00000004" "00000005" "00000006"        // valueA, valueB, valueC
         "00000000000000000000000000000000"      // uuid null
         "00000007"                              // valueD
         "00000002" "004d"},                     // name "M"
        {"override properties: the colour before the older byteD",
         [](OutStream &out) {
             Yiv::OverrideProperties overrides;
             overrides.setName(QStringLiteral("N"));
             overrides.setByteD(9);
             overrides.save(out);
         },
         "03" "04" "0a"                     // byteA, byteB, byteC
         "0000000f" "00000012" "01"         // valueA 15, valueB 18, flagA
         "ffffffff"                         // valueC -1
         "00000000000000000000000000000000" // uuid null
         "00000002" "004e"                  // name "N"
         "ff000000"                         // colour
         "09"},                             // byteD
        {"panorama",
         [](OutStream &out) {
             Yiv::Panorama panorama;
             panorama.setIdentity(UserObjectId(2, QStringLiteral("Q")));
             panorama.setText(QStringLiteral("T"));
             panorama.save(out);
         },
         "01b9" "00000002" "00000002" "0051" // UserObjectId 441: 2, "Q"
         "00000780" "00000438"               // size 1920 x 1080
         "ffffffff"                          // valueA -1
         "00000000000000000000000000000000"  // uuid null
         "00000002" "0054"                   // text "T"
         "00" "01"                           // modeA, flagA
         "ffa0a0a4"                          // colour
         "00000018" "00000004"},             // valueB 24, valueC 4
        {"panorama content instance",
         [](OutStream &out) {
             Yiv::PanoramaContentInstance instance = sampleInstance();
             instance.setUuid(QUuid());
             instance.setPosition(QPoint(5, -6));
             instance.setShorts(1, 2, 3, -4);
             instance.setValueA(0x01020304);
             instance.save(out);
         },
         "00000001" "00000002" "00000003" "fffffffc" // idA .. idD
         "00000000000000000000000000000000"          // uuid null
         "fe"                                        // modeA 254
         "00000005" "fffffffa"                       // position (5, -6)
         "0001" "0002" "0003" "fffc"                 // shortA .. shortD
         "01020304"                                  // valueA
         "01"},                                      // flagA
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with(row.write);
        EXPECT_EQ(current.content().toHex(), QByteArray(row.hex));
    }
}

TEST(YivLegacyRecords, EveryClassRoundTripsInBothStreamsAndClones)
{
    struct Row
    {
        const char *name;
        std::function<std::unique_ptr<Archive::ObjectBase>()> make;
    };
    const Row rows[] = {
        {"media resource", [] { return std::make_unique<Yiv::MediaResource>(sampleResource()); }},
        {"override properties", [] { return std::make_unique<Yiv::OverrideProperties>(sampleOverrides()); }},
        {"panorama", [] { return std::make_unique<Yiv::Panorama>(samplePanorama()); }},
        {"panorama content instance", [] { return std::make_unique<Yiv::PanoramaContentInstance>(sampleInstance()); }},
        {"default media resource", [] { return std::make_unique<Yiv::MediaResource>(); }},
        {"default override properties", [] { return std::make_unique<Yiv::OverrideProperties>(); }},
        {"default panorama", [] { return std::make_unique<Yiv::Panorama>(); }},
        {"default panorama content instance", [] { return std::make_unique<Yiv::PanoramaContentInstance>(); }},
    };
    QTemporaryDir folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::unique_ptr<Archive::ObjectBase> object = row.make();
        object->setObjectId(3);
        const QByteArray expected = bytesOf(*object);

        const auto binary = ArchiveRoundTrip::restore(expected);
        ASSERT_NE(binary, nullptr);
        EXPECT_EQ(typeid(*binary), typeid(*object));
        EXPECT_EQ(bytesOf(*binary), expected);

        // Every class is named "Yiv" in the text form, which must still make
        // each one as itself.
        const QString path = folder.filePath(QString::fromLatin1(row.name) + QStringLiteral(".txt"));
        ArchiveRoundTrip::storeText(*object, path);
        const auto text = ArchiveRoundTrip::restoreText(path);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(typeid(*text), typeid(*object));
        EXPECT_EQ(bytesOf(*text), expected);

        const auto copy = object->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(bytesOf(*copy), expected);
    }
    // The unsigned bytes and colours stored as signed values come back whole.
    const auto panorama = ArchiveRoundTrip::restore(bytesOf(samplePanorama()));
    EXPECT_EQ(static_cast<const Yiv::Panorama &>(*panorama).modeA(), 250);
    EXPECT_EQ(static_cast<const Yiv::Panorama &>(*panorama).colour(), 0x7F010203u);
    const auto instance = ArchiveRoundTrip::restore(bytesOf(sampleInstance()));
    EXPECT_EQ(static_cast<const Yiv::PanoramaContentInstance &>(*instance).modeA(), 254);
}

// Each load starts from a filled object, so a field the stream lacks must
// come back as its default, not as what the object held before.
TEST(YivLegacyRecords, OverridePropertiesOlderFormsAtEveryGate)
{
    struct Row
    {
        quint16 version;
        bool byteC, nameBlock, colour, byteD;
    };
    const Row rows[] = {
        {1, false, false, false, false},  {169, false, false, false, false}, {170, true, false, false, false},
        {171, true, true, false, false},  {186, true, true, false, false},   {187, true, true, false, true},
        {190, true, true, false, true},   {195, true, true, false, true},    {196, true, true, true, true},
        {780, true, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(Yiv::OverrideProperties::kTypeCode) << qint8(1) << qint8(2);
        if (row.byteC)
            old << qint8(20);
        old << qint32(30) << qint32(31) << false;
        if (row.nameBlock)
            old << qint32(33) << kUuid << QStringLiteral("Name");
        if (row.colour)
            old << qint32(0x11223344);
        if (row.byteD)
            old << qint8(-7);
        old.end(Yiv::OverrideProperties::kTypeCode);

        Yiv::OverrideProperties loaded = sampleOverrides();
        old.read([&](InStream &in) {
            in.beginElement(Yiv::OverrideProperties::kTypeCode);
            loaded.load(in);
            in.endElement(Yiv::OverrideProperties::kTypeCode);
        });
        EXPECT_EQ(loaded.byteA(), 1);
        EXPECT_EQ(loaded.byteB(), 2);
        EXPECT_EQ(loaded.byteC(), row.byteC ? 20 : 10);
        EXPECT_EQ(loaded.valueA(), 30);
        EXPECT_EQ(loaded.valueB(), 31);
        EXPECT_FALSE(loaded.flagA());
        EXPECT_EQ(loaded.valueC(), row.nameBlock ? 33 : -1);
        EXPECT_EQ(loaded.uuid(), row.nameBlock ? kUuid : QUuid());
        EXPECT_EQ(loaded.name(), row.nameBlock ? QStringLiteral("Name") : QString());
        EXPECT_EQ(loaded.colour(), row.colour ? 0x11223344u : 0xFF000000u);
        EXPECT_EQ(loaded.byteD(), row.byteD ? 249 : 0);
    }
}

TEST(YivLegacyRecords, PanoramaOlderFormsAndItsNeverZeroValue)
{
    struct Row
    {
        quint16 version;
        qint32 storedValueB;
        qint32 loadedValueB;
    };
    const Row rows[] = {{1, 5, 5}, {299, 0, 1}, {299, 24, 24}, {300, 0, 1}, {300, -1, -1}, {780, 7, 7}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << " valueB " << row.storedValueB);
        LegacyStreamBuilder old(row.version);
        old.begin(Yiv::Panorama::kTypeCode);
        if (row.version >= 300) {
            old.begin(UserObjectId::kRecordTag) << quint32(4) << QStringLiteral("Pano");
            old.end(UserObjectId::kRecordTag);
        } else {
            // Name first, then number: the reverse of the playlist's order.
            old << QStringLiteral("Pano") << qint32(4);
        }
        old << QSize(640, 480) << qint32(3) << kUuid << QStringLiteral("t") << qint8(-2) << false
            << qint32(0x01020304) << row.storedValueB << qint32(-6);
        old.end(Yiv::Panorama::kTypeCode);

        const auto panorama = old.loadObjectAs<Yiv::Panorama>();
        ASSERT_NE(panorama, nullptr);
        EXPECT_EQ(panorama->identity(), UserObjectId(4, QStringLiteral("Pano")));
        EXPECT_EQ(panorama->size(), QSize(640, 480));
        EXPECT_EQ(panorama->valueA(), 3);
        EXPECT_EQ(panorama->uuid(), kUuid);
        EXPECT_EQ(panorama->text(), QStringLiteral("t"));
        EXPECT_EQ(panorama->modeA(), 254);
        EXPECT_FALSE(panorama->flagA());
        EXPECT_EQ(panorama->colour(), 0x01020304u);
        EXPECT_EQ(panorama->valueB(), row.loadedValueB);
        EXPECT_EQ(panorama->valueC(), -6);
    }
}

TEST(YivLegacyRecords, PanoramaContentInstanceOlderFormsAtEveryGate)
{
    const quint16 versions[] = {1, 151, 152, 299, 300, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        const bool hasUuid = version >= 152;
        const bool hasFlag = version >= 300;
        LegacyStreamBuilder old(version);
        old.begin(Yiv::PanoramaContentInstance::kTypeCode) << qint32(1) << qint32(2) << qint32(3) << qint32(4);
        if (hasUuid)
            old << kUuid;
        old << qint8(7) << QPoint(8, -9) << qint16(10) << qint16(11) << qint16(12) << qint16(13) << quint32(14);
        if (hasFlag)
            old << true;
        old.end(Yiv::PanoramaContentInstance::kTypeCode);

        Yiv::PanoramaContentInstance loaded = sampleInstance();
        old.read([&](InStream &in) {
            in.beginElement(Yiv::PanoramaContentInstance::kTypeCode);
            loaded.load(in);
            in.endElement(Yiv::PanoramaContentInstance::kTypeCode);
        });
        EXPECT_EQ(loaded.idA(), 1);
        EXPECT_EQ(loaded.idD(), 4);
        EXPECT_EQ(loaded.uuid(), hasUuid ? kUuid : QUuid());
        EXPECT_EQ(loaded.modeA(), 7);
        EXPECT_EQ(loaded.position(), QPoint(8, -9));
        EXPECT_EQ(loaded.shortA(), 10);
        EXPECT_EQ(loaded.shortD(), 13);
        EXPECT_EQ(loaded.valueA(), 14u);
        EXPECT_EQ(loaded.flagA(), hasFlag);
    }
}

TEST(YivLegacyRecords, MediaResourceWithAWrongReferenceTagFailsTheLoad)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old.begin(Yiv::MediaResource::kTypeCode).begin(UserObjectId::kRecordTag) << qint32(1);
    old.end(UserObjectId::kRecordTag).end(Yiv::MediaResource::kTypeCode);
    const auto failure = failureOf([&] { (void)old.loadObject(); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Tag mismatch when trying to read opening tag Yiv");
}

// --- Tables nested by the legacy password store and project root ---------

namespace {

const NodeKey kControllerA(3, QStringLiteral("000123"));
const NodeKey kControllerB(4, QStringLiteral("000045"));

// Own-type keys only; streams before NodeKey::kVariantIndexVersion hold no
// alternative index.
void writeKey(LegacyStreamBuilder &out, const NodeKey &key)
{
    out.begin(NodeKey::kTypeCode);
    if (out.version() >= NodeKey::kVariantIndexVersion)
        out.with([&](OutStream &stream) { key.write(stream); });
    else
        out << key.ownType() << key.serial();
    out.end(NodeKey::kTypeCode);
}

void writeCurrentEntry(LegacyStreamBuilder &out, const NodeKey &key, const QString &user, const QString &password)
{
    writeKey(out, key);
    out.begin(Yiv::PasswordEntry::kRecordTag) << user << password;
    out.end(Yiv::PasswordEntry::kRecordTag);
}

Yiv::CredentialsKey keyOf(const NodeKey &nodeKey)
{
    return Yiv::CredentialsKey{nodeKey, QString()};
}

} // namespace

TEST(YivLegacyTables, CurrentCredentialsKeepTheLastEntryOfAKeyAndClearFirst)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old.begin(StreamCode::Map) << quint32(3);
    writeCurrentEntry(old, kControllerA, QStringLiteral("first"), QStringLiteral("one"));
    writeCurrentEntry(old, kControllerB, QStringLiteral("other"), QStringLiteral("two"));
    writeCurrentEntry(old, kControllerA, QStringLiteral("second"), QStringLiteral("three"));
    old.end(StreamCode::Map);

    Yiv::CredentialsTable table{{Yiv::CredentialsKey{kControllerA, QStringLiteral("stale")}, {}}};
    old.read([&](InStream &in) { Yiv::readCredentials(in, table); });
    const Yiv::CredentialsTable expected{
        {keyOf(kControllerA), Yiv::PasswordEntry(QStringLiteral("second"), QStringLiteral("three"))},
        {keyOf(kControllerB), Yiv::PasswordEntry(QStringLiteral("other"), QStringLiteral("two"))},
    };
    EXPECT_EQ(table, expected);
}

TEST(YivLegacyTables, CredentialsRoundTripInBothStreamsWithoutKeyTexts)
{
    const Yiv::CredentialsTable table{
        {Yiv::CredentialsKey{kControllerB, QStringLiteral("not stored")},
         Yiv::PasswordEntry(QStringLiteral("user"), QStringLiteral("p<w>&"))},
        {keyOf(kControllerA), Yiv::PasswordEntry(QStringLiteral("admin"), QString())},
    };
    const Yiv::CredentialsTable expected{
        {keyOf(kControllerB), Yiv::PasswordEntry(QStringLiteral("user"), QStringLiteral("p<w>&"))},
        {keyOf(kControllerA), Yiv::PasswordEntry(QStringLiteral("admin"), QString())},
    };

    LegacyStreamBuilder binary(Archive::kCurrentFormatVersion);
    binary.with([&](OutStream &out) { Yiv::writeCredentials(out, table); });
    Yiv::CredentialsTable fromBinary;
    binary.read([&](InStream &in) { Yiv::readCredentials(in, fromBinary); });
    EXPECT_EQ(fromBinary, expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("credentials.txt"));
    {
        TextOutStream out(ArchiveRoundTrip::kFileVersion);
        out.open(path);
        Yiv::writeCredentials(out, table);
        out.close();
    }
    TextInStream in;
    in.open(path, ArchiveRoundTrip::kFileVersion);
    Yiv::CredentialsTable fromText;
    Yiv::readCredentials(in, fromText);
    in.close();
    EXPECT_EQ(fromText, expected);
}

TEST(YivLegacyTables, LegacyCredentialsBecomeAdminLoginsAndKeepEntriesAlreadyPresent)
{
    LegacyStreamBuilder old(366);
    old.begin(StreamCode::Map) << quint32(3);
    writeKey(old, kControllerB);
    old << QStringLiteral("early");
    writeKey(old, kControllerA);
    old << QStringLiteral("secret");
    writeKey(old, kControllerB);
    old << QStringLiteral("late");
    old.end(StreamCode::Map);

    Yiv::LegacyCredentialsTable legacy{{keyOf(NodeKey(9, QStringLiteral("x"))), QStringLiteral("stale")}};
    old.read([&](InStream &in) { Yiv::readLegacyCredentials(in, legacy); });
    ASSERT_EQ(legacy.size(), 2u);
    EXPECT_EQ(legacy.at(keyOf(kControllerB)), QStringLiteral("late"));

    Yiv::CredentialsTable table;
    Yiv::convertLegacyCredentials(legacy, table);
    const Yiv::CredentialsTable expected{
        {keyOf(kControllerA), Yiv::PasswordEntry(QStringLiteral("admin"), QStringLiteral("secret"))},
        {keyOf(kControllerB), Yiv::PasswordEntry(QStringLiteral("admin"), QStringLiteral("late"))},
    };
    EXPECT_EQ(table, expected);

    Yiv::CredentialsTable present{{keyOf(kControllerA), Yiv::PasswordEntry(QStringLiteral("kept"), QStringLiteral("k"))}};
    Yiv::convertLegacyCredentials(legacy, present);
    EXPECT_EQ(present.at(keyOf(kControllerA)).userName(), QStringLiteral("kept"));
    EXPECT_EQ(present.at(keyOf(kControllerB)).userName(), QStringLiteral("admin"));
}

TEST(YivLegacyTables, PairSetsBytesRoundTripAndDuplicates)
{
    const Yiv::PairSets table{{5, {{1, 2}}}, {-1, {{3, 4}, {3, -4}}}};
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { Yiv::writePairSets(out, table); });
    EXPECT_EQ(current.content().toHex(), QByteArray("0008" "00000002"          // map of 2
                                                    "ffffffff" "0009" "00000002" // key -1, set of 2
                                                    "00000003" "fffffffc"        //   (3, -4)
                                                    "00000003" "00000004"        //   (3, 4)
                                                    "00000005" "0009" "00000001" // key 5, set of 1
                                                    "00000001" "00000002"));     //   (1, 2)
    Yiv::PairSets reread;
    current.read([&](InStream &in) { Yiv::readPairSets(in, reread); });
    EXPECT_EQ(reread, table);

    // A key met twice keeps the set read last, whole; a repeated pair is one.
    LegacyStreamBuilder old(300);
    old.begin(StreamCode::Map) << quint32(2) << qint32(7);
    old.begin(StreamCode::Set) << quint32(1) << qint32(1) << qint32(1);
    old.end(StreamCode::Set) << qint32(7);
    old.begin(StreamCode::Set) << quint32(2) << qint32(2) << qint32(2) << qint32(2) << qint32(2);
    old.end(StreamCode::Set).end(StreamCode::Map);
    Yiv::PairSets loaded{{99, {}}};
    old.read([&](InStream &in) { Yiv::readPairSets(in, loaded); });
    EXPECT_EQ(loaded, (Yiv::PairSets{{7, {{2, 2}}}}));
}

TEST(YivLegacyTables, HostileCountsAndShortStreamsFail)
{
    struct Row
    {
        const char *name;
        std::function<void(OutStream &)> write;
        std::function<void(InStream &)> read;
        std::string failure;
    };
    const std::string overLimit = "Stored count 16777217 in element map exceeds the limit of 16777216";
    const auto countOnly = [](quint32 count) {
        return [count](OutStream &out) {
            out.beginElement(StreamCode::Map, true);
            out << count;
        };
    };
    const Row rows[] = {
        {"credentials count over the limit", countOnly(Archive::kMaxStoredCount + 1),
         [](InStream &in) { Yiv::CredentialsTable t; Yiv::readCredentials(in, t); }, overLimit},
        {"legacy credentials count over the limit", countOnly(0xFFFFFFFFu),
         [](InStream &in) { Yiv::LegacyCredentialsTable t; Yiv::readLegacyCredentials(in, t); },
         "Stored count 4294967295 in element map exceeds the limit of 16777216"},
        {"pair sets count over the limit", countOnly(Archive::kMaxStoredCount + 1),
         [](InStream &in) { Yiv::PairSets t; Yiv::readPairSets(in, t); }, overLimit},
        {"inner set count over the limit",
         [](OutStream &out) {
             out.beginElement(StreamCode::Map, true);
             out << quint32(1) << qint32(1);
             out.beginElement(StreamCode::Set, true);
             out << quint32(Archive::kMaxStoredCount + 1);
         },
         [](InStream &in) { Yiv::PairSets t; Yiv::readPairSets(in, t); },
         "Stored count 16777217 in element set exceeds the limit of 16777216"},
        {"credentials entry without its key element",
         [](OutStream &out) {
             out.beginElement(StreamCode::Map, true);
             out << quint32(1);
             out.beginElement(Yiv::PasswordEntry::kRecordTag, true);
             out << QStringLiteral("u") << QStringLiteral("p");
             out.endElement(Yiv::PasswordEntry::kRecordTag);
         },
         [](InStream &in) { Yiv::CredentialsTable t; Yiv::readCredentials(in, t); },
         "Tag mismatch when trying to read opening tag NodeKey"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
            out.setDevice(&buffer);
            row.write(out);
            out.setDevice(nullptr);
        }
        const auto failure = ArchiveRoundTrip::readFailure(bytes, row.read);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, row.failure);
    }
}
