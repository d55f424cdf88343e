#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

KinetPowerSupply someSupply()
{
    KinetPowerSupply supply(QStringLiteral("PDS-480ca 24V"), 8, 2, true);
    supply.setIpAddress(0xC0A80A15); // 192.168.10.21
    supply.setUserObjectId(UserObjectId(14, QStringLiteral("Roof\nwest")));
    supply.setSupplyText(QStringLiteral("rack 3"));
    return supply;
}

void expectSameSupply(const KinetPowerSupply &actual, const KinetPowerSupply &expected)
{
    EXPECT_EQ(actual.type(), expected.type());
    EXPECT_EQ(actual.portCount(), expected.portCount());
    EXPECT_EQ(actual.kinetVersion(), expected.kinetVersion());
    EXPECT_EQ(actual.chromasic(), expected.chromasic());
    EXPECT_EQ(actual.ipAddress(), expected.ipAddress());
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
    EXPECT_EQ(actual.supplyText(), expected.supplyText());
}

const KinetPowerSupply &asSupply(const Archive::ObjectBase &object)
{
    return dynamic_cast<const KinetPowerSupply &>(object);
}

} // namespace

TEST(KinetPowerSupply, DefaultsAndSupplyFromTheList)
{
    const auto made = Archive::makeObject(200);
    const auto *supply = dynamic_cast<const KinetPowerSupply *>(made.get());
    ASSERT_NE(supply, nullptr);
    EXPECT_EQ(KinetPowerSupply::kArrayId, 21);
    EXPECT_EQ(Archive::typeNameOf(200), QStringLiteral("KinetPowerSupply"));
    EXPECT_TRUE(supply->type().isEmpty());
    EXPECT_EQ(supply->portCount(), 0u);
    EXPECT_EQ(supply->kinetVersion(), 0);
    EXPECT_FALSE(supply->chromasic());
    EXPECT_EQ(supply->ipAddress(), 0x0A000000u);
    EXPECT_EQ(supply->userObjectId(), UserObjectId());
    EXPECT_TRUE(supply->supplyText().isEmpty());

    const KinetPowerSupply fromList(QStringLiteral("sPDS-60ca"), 2, 1, true);
    EXPECT_EQ(fromList.type(), QStringLiteral("sPDS-60ca"));
    EXPECT_EQ(fromList.portCount(), 2u);
    EXPECT_EQ(fromList.kinetVersion(), 1);
    EXPECT_TRUE(fromList.chromasic());
    EXPECT_EQ(fromList.ipAddress(), 0x0A000000u);
    EXPECT_EQ(fromList.number(), 0u);
    EXPECT_TRUE(fromList.name().isEmpty());

    // The factory's address is stored and loads back as 10.0.0.0.
    const auto reloaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*supply));
    EXPECT_EQ(asSupply(*reloaded).ipAddress(), 0x0A000000u);
}

TEST(KinetPowerSupply, RoundTripsBinaryTextAndClone)
{
    KinetPowerSupply supply = someSupply();
    supply.setObjectId(12);
    EXPECT_EQ(supply.name(), QStringLiteral("Roof west"));

    expectSameSupply(asSupply(*ArchiveRoundTrip::restore(ArchiveRoundTrip::store(supply))), supply);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("supply.txt"));
    ArchiveRoundTrip::storeText(supply, path);
    expectSameSupply(asSupply(*ArchiveRoundTrip::restoreText(path)), supply);

    const auto copy = supply.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameSupply(asSupply(*copy), supply);
}

TEST(KinetPowerSupply, WritesCurrentFormGoldenBytes)
{
    KinetPowerSupply supply(QStringLiteral("A"), 4, 2, true);
    supply.setUserObjectId(UserObjectId(7, QStringLiteral("B")));
    supply.setSupplyText(QStringLiteral("C"));

    const QByteArray expected("\x00\xC8"                 // element 200
                              "\x00\x00\x00\x02\x00\x41" // type "A" (UTF-16)
                              "\x00\x00\x00\x04"         // four ports
                              "\x02"                     // KiNET version 2
                              "\x01"                     // chromasic
                              "\x0A\x00\x00\x00"         // 10.0.0.0
                              "\x01\xB9"                 // element 441
                              "\x00\x00\x00\x07"         // number 7
                              "\x00\x00\x00\x02\x00\x42" // name "B"
                              "\x00\x00\x00\x02\x00\x43", // supply text "C"
                              36);
    EXPECT_EQ(ArchiveRoundTrip::store(supply).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameSupply(asSupply(*ArchiveRoundTrip::restore(expected)), supply);
}

// Each row writes the layout of its version by hand.
TEST(KinetPowerSupply, LoadsEveryOlderFormAtItsGates)
{
    struct Row
    {
        const char *name;
        quint16 version;
        bool modelFields;
        bool userObjectIdElement;
    };
    const Row rows[] = {
        {"1: model code, bare number and name", 1, false, false},
        {"99: last model code", 99, false, false},
        {"100: model fields", 100, true, false},
        {"250: bare number and name", 250, true, false},
        {"299: last bare number and name", 299, true, false},
        {"300: number and name element", 300, true, true},
        {"780: current", 780, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto legacy = std::make_shared<LegacyStreamedData>();
        const auto supply = OldVersionStream::loadAs<KinetPowerSupply>(
            row.version,
            [&](OutStream &out) {
                if (row.modelFields)
                    out << QStringLiteral("PDS-150e") << quint32(6) << quint8(1) << true;
                else
                    out << quint32(0x2A);
                out << quint32(0x0A00002B);
                if (row.userObjectIdElement) {
                    out.beginElement(441, true);
                    out << quint32(9) << QStringLiteral("Lobby\nnorth");
                    out.endElement(441);
                } else {
                    out << quint32(9) << QStringLiteral("Lobby\nnorth");
                }
                out << QStringLiteral("note");
            },
            QVariant::fromValue(legacy), 5);
        if (row.modelFields) {
            EXPECT_EQ(supply->type(), QStringLiteral("PDS-150e"));
            EXPECT_EQ(supply->portCount(), 6u);
            EXPECT_EQ(supply->kinetVersion(), 1);
            EXPECT_TRUE(supply->chromasic());
            EXPECT_TRUE(legacy->kinetPowerSupplyModels.empty());
        } else {
            // The model fields keep their defaults until the load migration.
            EXPECT_TRUE(supply->type().isEmpty());
            EXPECT_EQ(supply->portCount(), 0u);
            EXPECT_EQ(supply->kinetVersion(), 0);
            EXPECT_FALSE(supply->chromasic());
            EXPECT_EQ(legacy->kinetPowerSupplyModels, (std::map<quint32, quint32>{{5, 0x2A}}));
        }
        EXPECT_EQ(supply->ipAddress(), 0x0A00002Bu);
        EXPECT_EQ(supply->userObjectId(), UserObjectId(9, QStringLiteral("Lobby north")));
        EXPECT_EQ(supply->supplyText(), QStringLiteral("note"));

        // Saved again, every version writes the current form with element 441.
        KinetPowerSupply expected = *supply;
        expectSameSupply(asSupply(*ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*supply))), expected);
        EXPECT_TRUE(ArchiveRoundTrip::store(*supply).contains(QByteArray("\x01\xB9\x00\x00\x00\x09", 6)));
    }
}

// A stream opened without a load context (clipboard, import) or with an
// empty one reads the old model code and drops it.
TEST(KinetPowerSupply, OldModelCodeWithoutLoadContextIsDropped)
{
    const QVariant contexts[] = {QVariant(), QVariant::fromValue(std::shared_ptr<LegacyStreamedData>()),
                                 QVariant(QStringLiteral("not a load context"))};
    for (const QVariant &context : contexts) {
        SCOPED_TRACE(context.typeName() ? context.typeName() : "none");
        const auto supply = OldVersionStream::loadAs<KinetPowerSupply>(
            99, [](OutStream &out) { out << quint32(0x2A) << quint32(1) << quint32(3) << QString() << QString(); },
            context, 5);
        EXPECT_TRUE(supply->type().isEmpty());
        EXPECT_EQ(supply->number(), 3u);
    }
}

TEST(KinetPowerSupply, DamagedStreamsFailTheLoad)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    const Row rows[] = {
        {"ends inside the port count", QByteArray("\x00\xC8\x00\x00\x00\x00\x00\x00", 8)},
        {"type length far above the bytes left", QByteArray("\x00\xC8\x7F\xFF\xFF\xF0\x00\x41", 8)},
        {"another element in place of 441",
         QByteArray("\x00\xC8\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0A\x00\x00\x00\x01\xBA", 18)},
        {"no supply text", QByteArray("\x00\xC8\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0A\x00\x00\x00"
                                      "\x01\xB9\x00\x00\x00\x01\x00\x00\x00\x00",
                                      26)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QBuffer buffer;
        buffer.setData(row.bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream stream;
        stream.setDevice(&buffer);
        EXPECT_THROW(ArchiveRoundTrip::readObject(stream), std::runtime_error);
        stream.setDevice(nullptr);
    }
}
