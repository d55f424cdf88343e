// Devices of another maker: factory and construction defaults, the name and
// serial-number operations, the clone's own configuration, the stored form
// (golden bytes, binary and text round trips, repeated replications) and the
// configuration's older forms seen through the device.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/ThirdPartyDevice.h"

#include <QtCore/QTemporaryDir>

using ThirdPartyDevices::HardwareType;

namespace {

const ThirdPartyDevice &asDevice(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const auto *device = dynamic_cast<const ThirdPartyDevice *>(object.get());
    EXPECT_NE(device, nullptr);
    return *device;
}

void expectSameDevice(const ThirdPartyDevice &actual, const ThirdPartyDevice &expected)
{
    EXPECT_EQ(actual.key(), expected.key());
    EXPECT_EQ(actual.controllerId(), expected.controllerId());
    EXPECT_EQ(actual.serialNumbers(), expected.serialNumbers());
    EXPECT_EQ(actual.config(), expected.config());
}

ThirdPartyDevice filledDevice()
{
    ThirdPartyDevice device(ThirdPartyDeviceKey{HardwareType::ADVATEK_T8S_MK3, 9});
    device.setControllerId(12);
    device.setSerialNumber(QStringLiteral("PX-7"), 7);
    device.setSerialNumber(QStringLiteral("PX-0 <main> & \"spare\""), 0);
    device.setSerialNumber(QString(), 3);
    device.setName(QStringLiteral("Atrium"));
    Advatek::DeviceConfig *advatek = device.config().advatekConfig();
    advatek->setColourType(Advatek::ColourType::RGBW);
    advatek->setPixelCount(31, 20);
    advatek->setAuxUniverse(5);
    return device;
}

} // namespace

TEST(ThirdPartyDevice, FactoryDefaults)
{
    const std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(ThirdPartyDevice::kTypeCode);
    auto *device = dynamic_cast<ThirdPartyDevice *>(object.get());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->typeId(), 752);
    EXPECT_EQ(device->objectId(), Archive::kNoObject);
    EXPECT_EQ(device->key().type, HardwareType::INVALID);
    EXPECT_EQ(device->key().number, 0);
    EXPECT_EQ(device->controllerId(), -1);
    EXPECT_TRUE(device->serialNumbers().empty());
    EXPECT_TRUE(device->config().holdsNothing());
    EXPECT_EQ(device->name(), QString());
    device->setName(QStringLiteral("ignored"));
    EXPECT_EQ(device->name(), QString());
    EXPECT_TRUE(device->config().holdsNothing());
    EXPECT_EQ(Archive::typeNameOf(752), QStringLiteral("ThirdPartyDevice"));
    EXPECT_EQ(Archive::typeNameOf(753), QStringLiteral("ThirdPartyDeviceKey"));
}

TEST(ThirdPartyDevice, ConstructedFromKey)
{
    const struct
    {
        HardwareType type;
        int ports; // -1: no configuration
    } cases[] = {
        {HardwareType::UNKNOWN, -1},          {HardwareType::INVALID, -1},
        {HardwareType(6), -1},                {HardwareType::ADVATEK_A4S_MK3, 8},
        {HardwareType::ADVATEK_E4S_MK3, 8},   {HardwareType::ADVATEK_T8S_MK3, 32},
        {HardwareType::ADVATEK_E16S_MK3, 32}, {HardwareType::ADVATEK_T16XS_MK3, 64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        const ThirdPartyDevice device(ThirdPartyDeviceKey{c.type, 4});
        EXPECT_EQ(device.key(), (ThirdPartyDeviceKey{c.type, 4}));
        EXPECT_EQ(device.controllerId(), -1);
        EXPECT_TRUE(device.serialNumbers().empty());
        if (c.ports < 0) {
            EXPECT_TRUE(device.config().holdsNothing());
            continue;
        }
        const Advatek::DeviceConfig *advatek = device.config().advatekConfig();
        ASSERT_NE(advatek, nullptr);
        EXPECT_EQ(advatek->hardwareType(), c.type);
        ASSERT_EQ(advatek->portCount(), c.ports);
        EXPECT_EQ(advatek->ports().back().description, QStringLiteral("Port %1").arg(c.ports));
        EXPECT_EQ(advatek->ports().back().startUniverse, c.ports - 1);
        EXPECT_FALSE(advatek->modified());
    }
}

TEST(ThirdPartyDevice, NameAndSerialNumbers)
{
    ThirdPartyDevice device(ThirdPartyDeviceKey{HardwareType::ADVATEK_A4S_MK3, 1});
    device.setName(QStringLiteral("Upper\nfoyer"));
    EXPECT_EQ(device.name(), QStringLiteral("Upper foyer"));
    EXPECT_EQ(device.config().name(), QStringLiteral("Upper foyer"));

    EXPECT_EQ(device.serialNumber(2), QString());
    device.setSerialNumber(QStringLiteral("A2"), 2);
    device.setSerialNumber(QStringLiteral("B2"), 2);
    EXPECT_EQ(device.serialNumber(2), QStringLiteral("B2"));
    EXPECT_EQ(device.serialNumber(0), QString());
    EXPECT_EQ(device.serialNumbers().size(), 1u);
}

TEST(ThirdPartyDevice, CloneCopiesTheConfiguration)
{
    ThirdPartyDevice device = filledDevice();
    device.setObjectId(12);
    const std::unique_ptr<Archive::ObjectBase> copy = device.clone();
    auto *clone = dynamic_cast<ThirdPartyDevice *>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->objectId(), Archive::kNoObject);
    expectSameDevice(*clone, device);
    ASSERT_NE(clone->config().advatekConfig(), nullptr);
    EXPECT_NE(clone->config().advatekConfig(), device.config().advatekConfig());

    // Editing the copy leaves the original alone.
    clone->config().advatekConfig()->setPixelCount(0, 1);
    clone->setName(QStringLiteral("copy"));
    EXPECT_EQ(device.config().advatekConfig()->port(0).pixelCount, 65535);
    EXPECT_EQ(device.name(), QStringLiteral("Atrium"));
    EXPECT_FALSE(device.config() == clone->config());

    const ThirdPartyDevice plain(ThirdPartyDeviceKey{HardwareType::UNKNOWN, 2});
    const std::unique_ptr<Archive::ObjectBase> plainCopy = plain.clone();
    EXPECT_TRUE(asDevice(plainCopy).config().holdsNothing());
}

TEST(ThirdPartyDevice, GoldenBytes)
{
    ThirdPartyDevice device(ThirdPartyDeviceKey{HardwareType::UNKNOWN, 3});
    device.setSerialNumber(QString(), 5);
    device.setSerialNumber(QStringLiteral("A"), 0);
    const QByteArray expected = QByteArray::fromHex("02f0"     // element 752
                                                    "02f1"     // element 753
                                                    "0000"     // type UNKNOWN
                                                    "03"       // number 3
                                                    "ffffffff" // no controller
                                                    "0008"     // map
                                                    "00000002" // two entries, ascending
                                                    "00000000" "00000002" "0041" // 0: "A"
                                                    "00000005" "ffffffff"        // 5: a null text
                                                    "02f2"     // element 754
                                                    "00");     // no configuration
    EXPECT_EQ(ArchiveRoundTrip::store(device).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameDevice(asDevice(ArchiveRoundTrip::restore(expected)), device);
}

TEST(ThirdPartyDevice, RoundTripsInBinaryAndText)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("device.txt"));
    for (const ThirdPartyDevice &device :
         {ThirdPartyDevice(), filledDevice(), ThirdPartyDevice(ThirdPartyDeviceKey{HardwareType::UNKNOWN, 255})}) {
        SCOPED_TRACE(int(device.key().type));
        expectSameDevice(asDevice(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(device))), device);
        ArchiveRoundTrip::storeText(device, path);
        expectSameDevice(asDevice(ArchiveRoundTrip::restoreText(path)), device);
    }
}

TEST(ThirdPartyDevice, RepeatedReplicationKeepsTheLaterSerial)
{
    const auto device = OldVersionStream::loadAs<ThirdPartyDevice>(780, [](OutStream &out) {
        out.beginElement(753, true);
        out << quint16(1) << quint8(2);
        out.endElement(753);
        out << quint32(4);
        out.beginElement(8, true);
        out << quint32(3) << quint32(1) << QStringLiteral("first") << quint32(0) << QStringLiteral("base")
            << quint32(1) << QStringLiteral("second");
        out.endElement(8);
        out.beginElement(754, true);
        out << quint8(0);
        out.endElement(754);
    });
    EXPECT_EQ(device->serialNumber(1), QStringLiteral("second"));
    EXPECT_EQ(device->serialNumber(0), QStringLiteral("base"));
    EXPECT_EQ(device->serialNumbers().size(), 2u);
    EXPECT_EQ(device->controllerId(), 4);
    // A device saved with no configuration has none, and no name.
    EXPECT_TRUE(device->config().holdsNothing());
    EXPECT_EQ(device->name(), QString());
}

TEST(ThirdPartyDevice, ConfigurationVersionGatesThroughTheDevice)
{
    // The device's own form has no gate; the configuration's name moves at
    // 770. Edges 769 and 770, with and without a configuration.
    const QString name = QStringLiteral("Pier");
    const auto writeHead = [](OutStream &out) {
        out.beginElement(753, true);
        out << quint16(1) << quint8(0);
        out.endElement(753);
        out << quint32(0xFFFFFFFF);
        out.beginElement(8, true);
        out << quint32(0);
        out.endElement(8);
    };
    const auto writeSettings = [](OutStream &out) {
        out.beginElement(755, true);
        out << quint16(1) << quint8(0) << QStringLiteral("WS2812B") << quint8(0) << quint16(1500) << quint8(0)
            << false << false << quint8(0);
        out << quint8(0) << quint8(0) << quint16(0) << quint8(0) << quint8(0) << quint8(3) << quint8(0)
            << quint8(1) << quint8(2) << false;
    };
    const struct
    {
        const char *rowName;
        quint16 version;
        bool withConfig;
    } cases[] = {
        {"769 with configuration", 769, true},
        {"770 with configuration", 770, true},
        {"769 without", 769, false},
        {"770 without", 770, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rowName);
        const auto device = OldVersionStream::loadAs<ThirdPartyDevice>(c.version, [&](OutStream &out) {
            writeHead(out);
            out.beginElement(754, true);
            if (c.version < 770)
                out << name;
            out << quint8(c.withConfig ? 1 : 0);
            if (c.withConfig) {
                writeSettings(out);
                if (c.version < 770) {
                    out << true; // modified, 768 and 769
                    out.endElement(755);
                } else {
                    out.endElement(755);
                    out.beginElement(757, true);
                    out << true << name;
                    out.endElement(757);
                }
            }
            out.endElement(754);
        });
        EXPECT_EQ(device->controllerId(), -1);
        EXPECT_EQ(device->config().holdsNothing(), !c.withConfig);
        EXPECT_EQ(device->name(), c.withConfig ? name : QString());
        EXPECT_EQ(device->config().modified(), c.withConfig);
    }
}

TEST(ThirdPartyDevice, UnknownConfigurationKindFailsTheLoad)
{
    ThirdPartyDevice device(ThirdPartyDeviceKey{HardwareType::UNKNOWN, 3});
    QByteArray bytes = ArchiveRoundTrip::store(device);
    ASSERT_EQ(bytes.back(), '\0');
    bytes.back() = '\x07';
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [](InStream &in) { ArchiveRoundTrip::readObject(in); });
    EXPECT_EQ(failure, std::optional<std::string>("Unhandled ThirdPartyDevices::DeviceConfig stream in variant index"));
}
