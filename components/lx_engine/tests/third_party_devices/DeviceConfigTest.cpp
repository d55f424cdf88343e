// The configuration variant of a device of another maker: the common name and
// flag, kind comparison, the current stored form (golden bytes, binary and
// text round trips), the older forms at both edges of the version gates and
// the unknown kind index.

#include "components/lx_engine/third_party_devices/DeviceConfig.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/third_party_devices/RecordStreams.h"

#include <gtest/gtest.h>

#include <functional>

using Advatek::PixelColour;
using ThirdPartyDevices::DeviceConfig;
using ThirdPartyDevices::HardwareType;

namespace {

DeviceConfig advatek(HardwareType type, int ports)
{
    return DeviceConfig(Advatek::DeviceConfig(type, ports));
}

DeviceConfig namedAdvatek(const QString &name, bool modified)
{
    Advatek::DeviceConfig config(HardwareType::ADVATEK_E16S_MK3, 3);
    config.setName(name);
    config.setPixelCount(1, 12);
    config.setPortColourOrder(2, {PixelColour::White, PixelColour::Green, PixelColour::Red});
    config.setAuxUniverse(77);
    config.setModified(modified);
    return DeviceConfig(config);
}

// The Advatek element of a one-port configuration, as an older program wrote
// it; `flag` is the modified flag that versions 768 and 769 put at its end.
void writeAdvatekElement(OutStream &out, std::optional<bool> flag)
{
    out.beginElement(755, true);
    out << quint16(2) << quint8(0) << QStringLiteral("WS2811") << quint8(0) << quint16(1500) << quint8(0) << false
        << false;
    out << quint8(1) << QStringLiteral("Port 1") << quint16(50) << quint16(3) << quint16(0) << quint16(0)
        << quint16(1) << quint16(1) << quint8(3) << quint8(1) << quint8(0) << quint8(2) << 1.0f << false;
    out << quint8(0) << quint8(0) << quint16(0) << quint8(0) << quint8(0) << quint8(3) << quint8(0) << quint8(1)
        << quint8(2) << false;
    if (flag)
        out << *flag;
    out.endElement(755);
}

DeviceConfig expectedOldConfig(const QString &name, bool modified)
{
    Advatek::DeviceConfig config(HardwareType::ADVATEK_E4S_MK3, 1);
    config.setPixelType(Advatek::PixLiteType{QStringLiteral("WS2811")});
    config.setPixelCount(0, 50);
    config.setStartUniverse(0, 3);
    config.setPortColourOrder(0, {PixelColour::Green, PixelColour::Red, PixelColour::Blue});
    config.setName(name);
    config.setModified(modified);
    return DeviceConfig(config);
}

} // namespace

TEST(ThirdPartyDeviceConfig, CommonFieldsFollowTheKind)
{
    DeviceConfig nothing;
    EXPECT_TRUE(nothing.holdsNothing());
    EXPECT_EQ(nothing.advatekConfig(), nullptr);
    nothing.setName(QStringLiteral("ignored"));
    nothing.clearModified();
    EXPECT_EQ(nothing.name(), QString());
    EXPECT_FALSE(nothing.modified());
    EXPECT_EQ(nothing, DeviceConfig());

    DeviceConfig config = advatek(HardwareType::ADVATEK_A4S_MK3, 8);
    EXPECT_EQ(config.kind(), DeviceConfig::Kind::Advatek);
    ASSERT_NE(config.advatekConfig(), nullptr);
    config.setName(QStringLiteral("North wall"));
    EXPECT_EQ(config.name(), QStringLiteral("North wall"));
    EXPECT_FALSE(config.modified()) << "naming is not an edit of the device settings";
    config.advatekConfig()->setFrequency(900);
    EXPECT_TRUE(config.modified());
    config.clearModified();
    EXPECT_FALSE(config.modified());
    EXPECT_EQ(config.advatekConfig()->frequency(), 900);
}

TEST(ThirdPartyDeviceConfig, SameKind)
{
    DeviceConfig edited = advatek(HardwareType::ADVATEK_T8S_MK3, 32);
    edited.advatekConfig()->setPixelCount(0, 3);
    edited.setName(QStringLiteral("other"));
    const struct
    {
        const char *name;
        DeviceConfig a;
        DeviceConfig b;
        bool same;
    } cases[] = {
        {"both nothing", DeviceConfig(), DeviceConfig(), true},
        {"nothing and Advatek", DeviceConfig(), advatek(HardwareType::ADVATEK_T8S_MK3, 32), false},
        {"same type, other settings", advatek(HardwareType::ADVATEK_T8S_MK3, 32), edited, true},
        {"same type, other port counts", advatek(HardwareType::ADVATEK_T8S_MK3, 32),
         advatek(HardwareType::ADVATEK_T8S_MK3, 0), true},
        {"other types", advatek(HardwareType::ADVATEK_T8S_MK3, 32), advatek(HardwareType::ADVATEK_E16S_MK3, 32),
         false},
        {"invalid types alike", DeviceConfig(Advatek::DeviceConfig()), DeviceConfig(Advatek::DeviceConfig()), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeviceConfig::sameKind(c.a, c.b), c.same);
        EXPECT_EQ(DeviceConfig::sameKind(c.b, c.a), c.same);
    }
}

TEST(ThirdPartyDeviceConfig, GoldenBytes)
{
    EXPECT_EQ(RecordStreams::bytesOf(DeviceConfig()).toHex(' '), QByteArray("02 f2 00"));

    Advatek::DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 1);
    config.setName(QStringLiteral("N"));
    config.setFrequency(1501);
    const QByteArray expected = QByteArray::fromHex("02f2"     // element 754
                                                    "01"       // kind index: Advatek
                                                    "02f3"     // element 755
                                                    "0001"     // hardware type A4-S Mk3
                                                    "00"       // data source sACN
                                                    "0000000e" // pixel type, 14 bytes of UTF-16
                                                    "0057005300320038003100320042" // "WS2812B"
                                                    "00"       // colour type RGB
                                                    "05dd"     // frequency 1501
                                                    "00"       // resolution 8-bit
                                                    "00"       // expanded mode
                                                    "00"       // hold last
                                                    "01"       // one port
                                                    "0000000c" // description, 12 bytes
                                                    "0050006f0072007400200031" // "Port 1"
                                                    "ffff"     // pixel count
                                                    "0000"     // start universe
                                                    "0000"     // start channel
                                                    "0000"     // null pixels
                                                    "0001"     // zig-zag
                                                    "0001"     // grouping
                                                    "03000102" // colour order R G B
                                                    "3ff0000000000000" // maximum intensity 1.0 (as a double)
                                                    "00"       // reverse
                                                    "00"       // aux mode off
                                                    "00"       // aux data source
                                                    "0000"     // aux universe
                                                    "00"       // aux colour type
                                                    "00"       // aux resolution
                                                    "03000102" // aux colour order
                                                    "00"       // aux hold last
                                                    "02f5"     // element 757
                                                    "01"       // modified (the frequency was set)
                                                    "00000002" // name, 2 bytes
                                                    "004e");   // "N"
    EXPECT_EQ(RecordStreams::bytesOf(DeviceConfig(config)).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(RecordStreams::fromBytes<DeviceConfig>(expected), DeviceConfig(config));
}

TEST(ThirdPartyDeviceConfig, RoundTripsInBinaryAndText)
{
    const struct
    {
        const char *name;
        DeviceConfig config;
    } cases[] = {
        {"nothing", DeviceConfig()},
        {"Advatek, edited, awkward name", namedAdvatek(QStringLiteral("Stage <left> & \"right\"\ttab"), true)},
        {"Advatek, unedited, empty name", namedAdvatek(QString(), false)},
        {"Advatek, invalid type, no ports", DeviceConfig(Advatek::DeviceConfig())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordStreams::fromBytes<DeviceConfig>(RecordStreams::bytesOf(c.config)), c.config);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(c.config), c.config);
    }
}

TEST(ThirdPartyDeviceConfig, OlderStoredForms)
{
    // Below 770 the name leads and the flag (768 and 769 only) ends the
    // Advatek settings; from 770 both follow in element 757.
    const QString name = QStringLiteral("Bridge");
    const struct
    {
        quint16 version;
        std::function<void(OutStream &)> content;
        DeviceConfig expected;
    } cases[] = {
        {767,
         [&](OutStream &out) {
             out << name << quint8(1);
             writeAdvatekElement(out, std::nullopt);
         },
         expectedOldConfig(name, false)},
        {768,
         [&](OutStream &out) {
             out << name << quint8(1);
             writeAdvatekElement(out, true);
         },
         expectedOldConfig(name, true)},
        {769,
         [&](OutStream &out) {
             out << name << quint8(1);
             writeAdvatekElement(out, true);
         },
         expectedOldConfig(name, true)},
        {770,
         [&](OutStream &out) {
             out << quint8(1);
             writeAdvatekElement(out, std::nullopt);
             out.beginElement(757, true);
             out << true << name;
             out.endElement(757);
         },
         expectedOldConfig(name, true)},
        // A configuration holding nothing still carries a name below 770,
        // which is read and dropped.
        {769, [&](OutStream &out) { out << name << quint8(0); }, DeviceConfig()},
        {770, [&](OutStream &out) { out << quint8(0); }, DeviceConfig()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const DeviceConfig loaded = RecordStreams::loadAtVersion<DeviceConfig>(c.version, [&](OutStream &out) {
            out.beginElement(DeviceConfig::kRecordTag, true);
            c.content(out);
            out.endElement(DeviceConfig::kRecordTag);
        });
        EXPECT_EQ(loaded, c.expected);
        EXPECT_EQ(loaded.name(), c.expected.holdsNothing() ? QString() : name);
        // Saved again, it takes the current form.
        EXPECT_EQ(RecordStreams::bytesOf(loaded), RecordStreams::bytesOf(c.expected));
    }
}

TEST(ThirdPartyDeviceConfig, UnknownKindIndexFailsTheLoad)
{
    for (const quint8 index : {quint8(2), quint8(0xFF)}) {
        SCOPED_TRACE(int(index));
        QByteArray bytes = QByteArray::fromHex("02f2");
        bytes.append(char(index));
        const auto failure = ArchiveRoundTrip::readFailure(bytes, [](InStream &in) {
            DeviceConfig config;
            Archive::readValue(in, config);
        });
        EXPECT_EQ(failure, std::optional<std::string>("Unhandled ThirdPartyDevices::DeviceConfig stream in variant index"));
    }
}

TEST(ThirdPartyDeviceConfig, IndexZeroReplacesAnEarlierConfiguration)
{
    DeviceConfig config = namedAdvatek(QStringLiteral("old"), true);
    QBuffer buffer;
    buffer.setData(RecordStreams::bytesOf(DeviceConfig()));
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    Archive::readValue(in, config);
    in.setDevice(nullptr);
    EXPECT_TRUE(config.holdsNothing());
}

TEST(ThirdPartyDeviceConfig, RegisteredNames)
{
    EXPECT_EQ(Archive::typeNameOf(754), QStringLiteral("ThirdPartyDevices"));
    EXPECT_EQ(Archive::typeNameOf(755), QStringLiteral("Advatek"));
    EXPECT_EQ(Archive::typeNameOf(757), QStringLiteral("ThirdPartyDevices"));
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("ThirdPartyDevices")), 754);
}
