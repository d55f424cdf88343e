// Stored forms of the project's settings records: round trips through the
// binary and the text stream, golden bytes, and older and unusual stored
// forms read by hand-built streams.

#include "components/lx_engine/programming/ColourTag.h"
#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/programming/PelvarConfigData.h"
#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/programming/ResourceKeys.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

ProvenanceRecord someRecord(quint8 tag = 0)
{
    return {SoftwareVersion(2, 16, 5, tag), QStringLiteral("5d6e7f8"), 780, QStringLiteral("Debian GNU/Linux 12")};
}

struct RoundTripRow
{
    const char *what;
    std::function<std::unique_ptr<Archive::ObjectBase>()> make;
};

template <class T>
const T &as(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const T *typed = dynamic_cast<const T *>(object.get());
    EXPECT_NE(typed, nullptr);
    static const T empty;
    return typed ? *typed : empty;
}

} // namespace

TEST(ProjectSettingsStoredForms, RoundTripThroughBinaryAndText)
{
    const std::vector<RoundTripRow> rows = {
        {"ProjectReplication",
         [] {
             auto replication = std::make_unique<ProjectReplication>();
             replication->setName(QStringLiteral("East wing"));
             replication->setIdentity(QUuid::createUuid());
             return replication;
         }},
        {"ProjectProvenance",
         [] {
             auto provenance = std::make_unique<ProjectProvenance>();
             provenance->append({SoftwareVersion(2, 15, 0), QStringLiteral("1a2b3c4"), 770, QStringLiteral("Windows 10")});
             provenance->append(someRecord(SoftwareVersion::kRc | 3));
             return provenance;
         }},
        {"ColourTag", [] { return std::make_unique<ColourTag>(0x80FEDCBAu); }},
        {"PelvarConfigData",
         [] {
             auto data = std::make_unique<PelvarConfigData>();
             data->setFirstData(QByteArray("\x00\x01<\xFF", 4));
             data->setSecondData(QByteArray("plain"));
             data->setText(QStringLiteral("config & more"));
             std::array<PelvarConfigData::NumberSets, 3> maps;
             maps[0][QStringLiteral("a")] = {3, 1, 0xFFFFFFFFu};
             maps[0][QStringLiteral("b")] = {};
             maps[2][QStringLiteral("c")] = {7};
             data->setMaps(maps);
             return data;
         }},
        {"ResourceKeys",
         [] {
             auto keys = std::make_unique<ResourceKeys>();
             keys->setKeys({{-5, QStringLiteral("layouts/a.png")}, {0, QStringLiteral("media_clips/show.mov")}});
             return keys;
         }},
    };
    QTemporaryDir folder;
    for (const RoundTripRow &row : rows) {
        SCOPED_TRACE(row.what);
        const std::unique_ptr<Archive::ObjectBase> original = row.make();
        const QByteArray bytes = ArchiveRoundTrip::store(*original);
        const auto loaded = ArchiveRoundTrip::restore(bytes);
        ASSERT_EQ(typeid(*loaded), typeid(*original));
        EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);

        const QString path = folder.filePath(QString::fromLatin1(row.what));
        ArchiveRoundTrip::storeText(*original, path);
        EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes);

        const auto copy = original->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(ArchiveRoundTrip::store(*copy), bytes);
    }
}

TEST(ProjectSettingsStoredForms, GoldenBytes)
{
    const auto bytesOf = [](const Archive::ObjectBase &object) {
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with([&](OutStream &out) { object.save(out); });
        return current.content().toHex();
    };

    ProjectProvenance provenance;
    provenance.append({SoftwareVersion(2, 16, 5, 0x43), QStringLiteral("ab"), 0x030C, QStringLiteral("L")});
    EXPECT_EQ(bytesOf(provenance), QByteArray("0008" "00000001" "00000001"
                                              "016e" "00000004" "02100543" "00000004" "00610062" "030c"
                                              "00000002" "004c"));

    ProjectReplication replication;
    replication.setName(QStringLiteral("R"));
    replication.setIdentity(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    EXPECT_EQ(bytesOf(replication), QByteArray("00000002" "0052" "00112233445566778899aabbccddeeff"));

    EXPECT_EQ(bytesOf(ColourTag(0xFF80CA80u)), QByteArray("ff80ca80"));

    ResourceKeys keys;
    keys.setKeys({{-1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
    EXPECT_EQ(bytesOf(keys), QByteArray("00000000" "0008" "00000002" "ffffffff" "00000002" "0061"
                                        "00000002" "00000002" "0062"));

    PelvarConfigData pelvar;
    pelvar.setFirstData(QByteArray("\x01", 1));
    pelvar.setSecondData(QByteArray("xy"));
    pelvar.setText(QStringLiteral("t"));
    std::array<PelvarConfigData::NumberSets, 3> maps;
    maps[1][QStringLiteral("k")] = {9, 2};
    pelvar.setMaps(maps);
    EXPECT_EQ(bytesOf(pelvar), QByteArray("00000001" "01" "00000002" "7879" "00000002" "0074"
                                          "0008" "00000000"
                                          "0008" "00000001" "00000002" "006b" "0009" "00000002" "00000002" "00000009"
                                          "0008" "00000000"));
}

// Older and unusual stored forms, read as the database reads a stored object.
// Rows at both edges of each version gate; the classes without one read an
// old stream alike.
TEST(ProjectSettingsStoredForms, OlderAndUnusualFormsLoad)
{
    struct Row
    {
        const char *what;
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> build;
        std::function<void(const std::unique_ptr<Archive::ObjectBase> &)> check;
    };
    const auto customProperties = [](bool wide) {
        return [wide](LegacyStreamBuilder &s) {
            s.begin(CustomProperties::kTypeCode) << quint8(1) << quint32(14) << quint8(2);
            s << QStringLiteral("Zone");
            if (wide)
                s << quint16(2);
            else
                s << quint8(2);
            s << quint32(3) << QStringLiteral("East") << quint32(1) << QStringLiteral("West");
            s << QStringLiteral("Empty");
            if (wide)
                s << quint16(0);
            else
                s << quint8(0);
            s.end(CustomProperties::kTypeCode);
        };
    };
    const auto checkCustomProperties = [](const std::unique_ptr<Archive::ObjectBase> &object) {
        const auto &properties = as<CustomProperties>(object);
        EXPECT_EQ(properties.names(14), (QStringList{QStringLiteral("Empty"), QStringLiteral("Zone")}));
        EXPECT_EQ(properties.value(14, 3, QStringLiteral("Zone")), QStringLiteral("East"));
        EXPECT_EQ(properties.value(14, 1, QStringLiteral("Zone")), QStringLiteral("West"));
    };
    const auto pelvar = [](bool withText) {
        return [withText](LegacyStreamBuilder &s) {
            s.begin(PelvarConfigData::kTypeCode) << QByteArray("one") << QByteArray("two");
            if (withText)
                s << QStringLiteral("text");
            for (int map = 0; map < 3; ++map) {
                s.begin(StreamCode::Map) << quint32(map == 1 ? 2 : 0);
                if (map == 1) {
                    // A repeated key takes the set read last.
                    s << QStringLiteral("k");
                    s.begin(StreamCode::Set) << quint32(2) << quint32(5) << quint32(6);
                    s.end(StreamCode::Set);
                    s << QStringLiteral("k");
                    s.begin(StreamCode::Set) << quint32(1) << quint32(8);
                    s.end(StreamCode::Set);
                }
                s.end(StreamCode::Map);
            }
            s.end(PelvarConfigData::kTypeCode);
        };
    };
    const auto checkPelvar = [](const char *text) {
        return [text](const std::unique_ptr<Archive::ObjectBase> &object) {
            const auto &data = as<PelvarConfigData>(object);
            EXPECT_EQ(data.firstData(), QByteArray("one"));
            EXPECT_EQ(data.secondData(), QByteArray("two"));
            EXPECT_EQ(data.text(), QString::fromLatin1(text));
            EXPECT_TRUE(data.maps()[0].empty());
            EXPECT_EQ(data.maps()[1].at(QStringLiteral("k")), (std::set<quint32>{8}));
        };
    };
    const auto provenance = [](const QByteArray &versionBytes) {
        return [versionBytes](LegacyStreamBuilder &s) {
            s.begin(ProjectProvenance::kTypeCode).begin(StreamCode::Map) << quint32(2);
            for (quint32 number : {4u, 4u}) {
                s << number;
                s.begin(ProvenanceRecord::kTypeCode) << versionBytes << QStringLiteral("rev%1").arg(number)
                                                     << quint16(700) << QStringLiteral("OS");
                s.end(ProvenanceRecord::kTypeCode);
            }
            s.end(StreamCode::Map).end(ProjectProvenance::kTypeCode);
        };
    };
    const auto checkVersion = [](SoftwareVersion expected) {
        return [expected](const std::unique_ptr<Archive::ObjectBase> &object) {
            const auto &log = as<ProjectProvenance>(object);
            ASSERT_EQ(log.records().size(), 1u) << "a repeated number replaces the record";
            EXPECT_EQ(log.lastNumber(), 4);
            EXPECT_EQ(log.records().begin()->second.version, expected);
            EXPECT_EQ(log.records().begin()->second.formatVersion, 700);
        };
    };
    const auto resourceKeys = [](LegacyStreamBuilder &s) {
        s.begin(ResourceKeys::kTypeCode) << qint32(77);
        s.begin(StreamCode::Map) << qint32(3) << qint32(1) << QStringLiteral("first") << qint32(-1)
                                 << QStringLiteral("none") << qint32(1) << QStringLiteral("second");
        s.end(StreamCode::Map).end(ResourceKeys::kTypeCode);
    };

    const std::vector<Row> rows = {
        {"custom properties, 8-bit value counts", 22, customProperties(false), checkCustomProperties},
        {"custom properties, 16-bit value counts", 23, customProperties(true), checkCustomProperties},
        {"pelvar data without the text", 353, pelvar(false), checkPelvar("")},
        {"pelvar data with the text", 354, pelvar(true), checkPelvar("text")},
        {"provenance: release tag with a number is cleared", 700, provenance(QByteArray("\x02\x10\x05\x05", 4)),
         checkVersion(SoftwareVersion(2, 16, 5, 0))},
        {"provenance: tag 63 is cleared", 700, provenance(QByteArray("\x02\x10\x05\x3F", 4)),
         checkVersion(SoftwareVersion(2, 16, 5, 0))},
        {"provenance: tag 64 is kept", 700, provenance(QByteArray("\x02\x10\x05\x40", 4)),
         checkVersion(SoftwareVersion(2, 16, 5, 0x40))},
        {"provenance: missing bytes read as 0", 700, provenance(QByteArray("\x02\x10", 2)),
         checkVersion(SoftwareVersion(2, 16, 0, 0))},
        {"provenance: bytes beyond four are ignored", 700, provenance(QByteArray("\x02\x10\x05\x83\x09", 5)),
         checkVersion(SoftwareVersion(2, 16, 5, 0x83))},
        {"resource keys: leading number skipped, repeated key keeps the last", 61, resourceKeys,
         [](const std::unique_ptr<Archive::ObjectBase> &object) {
             const auto &keys = as<ResourceKeys>(object);
             EXPECT_EQ(keys.keys().size(), 2u);
             EXPECT_EQ(keys.path(1), QStringLiteral("second"));
             EXPECT_TRUE(keys.path(-1).isEmpty()) << "-1 is no key, even when stored";
         }},
        {"resource keys: empty table", 1,
         [](LegacyStreamBuilder &s) {
             s.begin(ResourceKeys::kTypeCode) << qint32(0);
             s.begin(StreamCode::Map) << qint32(0);
             s.end(StreamCode::Map).end(ResourceKeys::kTypeCode);
         },
         [](const std::unique_ptr<Archive::ObjectBase> &object) {
             const auto &keys = as<ResourceKeys>(object);
             EXPECT_TRUE(keys.keys().empty());
             EXPECT_TRUE(keys.path(0).isEmpty());
         }},
        {"replication from an old stream", 1,
         [](LegacyStreamBuilder &s) {
             s.begin(ProjectReplication::kTypeCode) << QStringLiteral("North")
                                                    << QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
             s.end(ProjectReplication::kTypeCode);
         },
         [](const std::unique_ptr<Archive::ObjectBase> &object) {
             const auto &replication = as<ProjectReplication>(object);
             EXPECT_EQ(replication.name(), QStringLiteral("North"));
             EXPECT_EQ(replication.identity(), QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
         }},
        {"colour tag from an old stream", 1,
         [](LegacyStreamBuilder &s) {
             s.begin(ColourTag::kTypeCode) << quint32(0xFF112233u);
             s.end(ColourTag::kTypeCode);
         },
         [](const std::unique_ptr<Archive::ObjectBase> &object) {
             EXPECT_EQ(as<ColourTag>(object).colour(), 0xFF112233u);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.what) + " @" + std::to_string(row.version));
        LegacyStreamBuilder old(row.version);
        row.build(old);
        const std::unique_ptr<Archive::ObjectBase> loaded = old.loadObject();
        ASSERT_NE(loaded, nullptr);
        row.check(loaded);
    }
}

TEST(ProjectSettingsStoredForms, DamagedCountsFailTheLoad)
{
    const struct
    {
        const char *what;
        std::function<void(LegacyStreamBuilder &)> build;
    } rows[] = {
        {"resource keys, negative count",
         [](LegacyStreamBuilder &s) {
             s.begin(ResourceKeys::kTypeCode) << qint32(0);
             s.begin(StreamCode::Map) << qint32(-1) << qint32(1) << QStringLiteral("a");
             s.end(StreamCode::Map).end(ResourceKeys::kTypeCode);
         }},
        {"provenance, huge count",
         [](LegacyStreamBuilder &s) {
             s.begin(ProjectProvenance::kTypeCode).begin(StreamCode::Map) << quint32(0x7FFFFFFF);
             s.end(StreamCode::Map).end(ProjectProvenance::kTypeCode);
         }},
        {"custom properties cut short",
         [](LegacyStreamBuilder &s) {
             s.begin(CustomProperties::kTypeCode) << quint8(200) << quint32(2) << quint8(0);
             s.end(CustomProperties::kTypeCode);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
        row.build(stream);
        const QByteArray bytes = stream.content();
        EXPECT_THROW(ArchiveRoundTrip::restore(bytes), std::runtime_error);
    }
}
