// The Advatek configuration record: construction for a hardware type, the
// setters and the modified flag, the port span and clash rules, and its own
// stored form (round trips, the flag of versions 768 and 769, damaged counts).
// The name and the flag's current place are tested with the enclosing
// configuration variant.

#include "components/lx_engine/third_party_devices/advatek/DeviceConfig.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/third_party_devices/RecordStreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using Advatek::AuxPortConfig;
using Advatek::AuxPortMode;
using Advatek::ColourOrder;
using Advatek::ColourType;
using Advatek::DataSource;
using Advatek::DeviceConfig;
using Advatek::PixelColour;
using Advatek::PixelResolution;
using Advatek::PixLiteType;
using Advatek::PortConfig;
using Advatek::PortSpan;
using ThirdPartyDevices::HardwareType;

namespace {

// Every setting away from its default, two ports apart from each other.
DeviceConfig filledConfig()
{
    DeviceConfig config(HardwareType::ADVATEK_E4S_MK3, 8);
    config.setDataSource(DataSource::ArtNet);
    config.setPixelType(PixLiteType{QStringLiteral("APA102")});
    config.setColourType(ColourType::RGBW);
    config.setFrequency(800);
    config.setPixelResolution(PixelResolution::ShortLittleEndian);
    config.setExpandedMode(true);
    config.setHoldLast(true);
    for (quint8 i = 0; i < 8; ++i) {
        config.setPortDescription(i, QStringLiteral("Façade <%1> & \"run\"").arg(i));
        config.setPixelCount(i, quint16(100 + i));
        config.setStartUniverse(i, quint16(1000 + i));
        config.setStartChannel(i, quint16(4 * i));
        config.setNullPixelCount(i, i);
        config.setZigZagCount(i, quint16(2 + i));
        config.setGroupingCount(i, quint16(3 + i));
        config.setPortColourOrder(i, i % 2 ? ColourOrder{PixelColour::White, PixelColour::Blue, PixelColour::Green,
                                                         PixelColour::Red}
                                           : ColourOrder{PixelColour::Green, PixelColour::Red, PixelColour::Blue});
        config.setMaximumIntensity(i, 0.25f * float(i % 4));
        config.setReverse(i, i % 2 == 1);
    }
    config.setAuxMode(AuxPortMode::DmxOut);
    config.setAuxDataSource(DataSource::AuxIn);
    config.setAuxUniverse(4242);
    config.setAuxColourType(ColourType::RGBW);
    config.setAuxPixelResolution(PixelResolution::ShortBigEndian);
    config.setAuxColourOrder({PixelColour::Blue, PixelColour::Blue, PixelColour::Red});
    config.setAuxHoldLast(true);
    config.setModified(false);
    return config;
}

// The settings of the Advatek record for a config with one port of `pixels`
// pixels, written field by field as an older program wrote them; `flag` is
// the trailing modified flag of versions 768 and 769.
void writeOneWhitePort(OutStream &out, quint16 pixels, std::optional<bool> flag)
{
    out << quint16(3) << quint8(1) << QStringLiteral("SK6812") << quint8(1) << quint16(2000) << quint8(0)
        << true << false;
    out << quint8(1);
    out << QStringLiteral("Left") << pixels << quint16(7) << quint16(4) << quint16(1) << quint16(1) << quint16(1)
        << quint8(4) << quint8(3) << quint8(0) << quint8(1) << quint8(2) << 0.5f << true;
    out << quint8(2) << quint8(0) << quint16(9) << quint8(0) << quint8(0) << quint8(3) << quint8(2) << quint8(1)
        << quint8(0) << false;
    if (flag)
        out << *flag;
}

DeviceConfig expectedOneWhitePort(quint16 pixels, bool modified)
{
    DeviceConfig config(HardwareType::ADVATEK_T8S_MK3, 1);
    config.setDataSource(DataSource::ArtNet);
    config.setPixelType(PixLiteType{QStringLiteral("SK6812")});
    config.setColourType(ColourType::RGBW);
    config.setFrequency(2000);
    config.setExpandedMode(true);
    PortConfig port;
    port.description = QStringLiteral("Left");
    port.pixelCount = pixels;
    port.startUniverse = 7;
    port.startChannel = 4;
    port.nullPixelCount = 1;
    port.colourOrder = {PixelColour::White, PixelColour::Red, PixelColour::Green, PixelColour::Blue};
    port.maximumIntensity = 0.5f;
    port.reverse = true;
    config.exchangePort(0, port);
    AuxPortConfig aux;
    aux.mode = AuxPortMode::DmxOut;
    aux.universe = 9;
    aux.colourOrder = {PixelColour::Blue, PixelColour::Green, PixelColour::Red};
    config.exchangeAuxPort(aux);
    config.setModified(modified);
    return config;
}

QByteArray writtenBytes(const std::function<void(OutStream &)> &content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(65535);
    stream.setDevice(&buffer);
    content(stream);
    stream.setDevice(nullptr);
    return bytes;
}

} // namespace

TEST(AdvatekDeviceConfig, ConstructedForHardwareType)
{
    const DeviceConfig config(HardwareType::ADVATEK_T16XS_MK3, 64);
    EXPECT_EQ(config.hardwareType(), HardwareType::ADVATEK_T16XS_MK3);
    EXPECT_FALSE(config.modified());
    EXPECT_EQ(config.deviceSettings(), DeviceConfig::DeviceSettings{});
    EXPECT_EQ(config.pixelType().name, QStringLiteral("WS2812B"));
    EXPECT_EQ(config.frequency(), 1500);
    ASSERT_EQ(config.portCount(), 64);
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        PortConfig expected;
        expected.description = QStringLiteral("Port %1").arg(i + 1);
        expected.startUniverse = quint16(i);
        EXPECT_EQ(config.ports()[std::size_t(i)], expected);
    }
    EXPECT_EQ(config.ports()[0].pixelCount, 65535);
    EXPECT_EQ(config.ports()[63].description, QStringLiteral("Port 64"));
    EXPECT_EQ(config.auxPort(), AuxPortConfig{});

    EXPECT_EQ(DeviceConfig(HardwareType::UNKNOWN, 0).portCount(), 0);
    EXPECT_EQ(DeviceConfig().hardwareType(), HardwareType::INVALID);
    EXPECT_EQ(DeviceConfig().portCount(), 0);
    // The port list never outgrows what a save can count in one byte.
    EXPECT_EQ(DeviceConfig(HardwareType::ADVATEK_T16XS_MK3, 300).portCount(), DeviceConfig::kMaxPorts);
    EXPECT_EQ(DeviceConfig(HardwareType::ADVATEK_T16XS_MK3, -3).portCount(), 0);
}

namespace {
// Setting the value held returns it and leaves the flag clear; another value
// returns the previous one, is stored, and sets the flag.
template <class T>
void checkSetter(const char *name, const std::function<T(DeviceConfig &, const T &)> &set,
                 const std::function<T(const DeviceConfig &)> &get, const T &other)
{
    SCOPED_TRACE(name);
    DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
    const T held = get(config);
    ASSERT_FALSE(held == other);
    EXPECT_TRUE(set(config, held) == held);
    EXPECT_FALSE(config.modified());
    EXPECT_TRUE(set(config, other) == held);
    EXPECT_TRUE(get(config) == other);
    EXPECT_TRUE(config.modified());
    config.setModified(false);
    EXPECT_TRUE(set(config, other) == other);
    EXPECT_FALSE(config.modified());
}
} // namespace

TEST(AdvatekDeviceConfig, SettersReturnPreviousAndMarkRealChanges)
{
    using C = DeviceConfig;
    const quint8 p = 5;
    checkSetter<DataSource>("dataSource", [](C &c, const DataSource &v) { return c.setDataSource(v); },
                            [](const C &c) { return c.dataSource(); }, DataSource::AuxIn);
    checkSetter<PixLiteType>("pixelType", [](C &c, const PixLiteType &v) { return c.setPixelType(v); },
                             [](const C &c) { return c.pixelType(); }, PixLiteType{QStringLiteral("ws2812b")});
    checkSetter<ColourType>("colourType", [](C &c, const ColourType &v) { return c.setColourType(v); },
                            [](const C &c) { return c.colourType(); }, ColourType::RGBW);
    checkSetter<quint16>("frequency", [](C &c, const quint16 &v) { return c.setFrequency(v); },
                         [](const C &c) { return c.frequency(); }, 2400);
    checkSetter<PixelResolution>("pixelResolution",
                                 [](C &c, const PixelResolution &v) { return c.setPixelResolution(v); },
                                 [](const C &c) { return c.pixelResolution(); }, PixelResolution::ShortBigEndian);
    checkSetter<bool>("expandedMode", [](C &c, const bool &v) { return c.setExpandedMode(v); },
                      [](const C &c) { return c.expandedMode(); }, true);
    checkSetter<bool>("holdLast", [](C &c, const bool &v) { return c.setHoldLast(v); },
                      [](const C &c) { return c.holdLast(); }, true);
    C::DeviceSettings settings;
    settings.frequency = 900;
    checkSetter<C::DeviceSettings>("all device settings",
                                   [](C &c, const C::DeviceSettings &v) { return c.exchangeDeviceSettings(v); },
                                   [](const C &c) { return c.deviceSettings(); }, settings);

    checkSetter<QString>("port description", [&](C &c, const QString &v) { return c.setPortDescription(p, v); },
                         [&](const C &c) { return c.port(p).description; }, QStringLiteral("Canopy"));
    checkSetter<quint16>("pixelCount", [&](C &c, const quint16 &v) { return c.setPixelCount(p, v); },
                         [&](const C &c) { return c.port(p).pixelCount; }, 0);
    checkSetter<quint16>("startUniverse", [&](C &c, const quint16 &v) { return c.setStartUniverse(p, v); },
                         [&](const C &c) { return c.port(p).startUniverse; }, 300);
    checkSetter<quint16>("startChannel", [&](C &c, const quint16 &v) { return c.setStartChannel(p, v); },
                         [&](const C &c) { return c.port(p).startChannel; }, 3);
    checkSetter<quint16>("nullPixelCount", [&](C &c, const quint16 &v) { return c.setNullPixelCount(p, v); },
                         [&](const C &c) { return c.port(p).nullPixelCount; }, 2);
    checkSetter<quint16>("zigZagCount", [&](C &c, const quint16 &v) { return c.setZigZagCount(p, v); },
                         [&](const C &c) { return c.port(p).zigZagCount; }, 4);
    checkSetter<quint16>("groupingCount", [&](C &c, const quint16 &v) { return c.setGroupingCount(p, v); },
                         [&](const C &c) { return c.port(p).groupingCount; }, 3);
    checkSetter<ColourOrder>("port colourOrder",
                             [&](C &c, const ColourOrder &v) { return c.setPortColourOrder(p, v); },
                             [&](const C &c) { return c.port(p).colourOrder; },
                             ColourOrder{PixelColour::Blue, PixelColour::Green, PixelColour::Red});
    checkSetter<float>("maximumIntensity", [&](C &c, const float &v) { return c.setMaximumIntensity(p, v); },
                       [&](const C &c) { return c.port(p).maximumIntensity; }, 0.5f);
    checkSetter<bool>("reverse", [&](C &c, const bool &v) { return c.setReverse(p, v); },
                      [&](const C &c) { return c.port(p).reverse; }, true);
    PortConfig wholePort;
    wholePort.reverse = true;
    checkSetter<PortConfig>("whole port", [&](C &c, const PortConfig &v) { return c.exchangePort(p, v); },
                            [&](const C &c) { return c.port(p); }, wholePort);

    checkSetter<AuxPortMode>("aux mode", [](C &c, const AuxPortMode &v) { return c.setAuxMode(v); },
                             [](const C &c) { return c.auxPort().mode; }, AuxPortMode::DmxIn);
    checkSetter<DataSource>("aux dataSource", [](C &c, const DataSource &v) { return c.setAuxDataSource(v); },
                            [](const C &c) { return c.auxPort().dataSource; }, DataSource::ArtNet);
    checkSetter<quint16>("aux universe", [](C &c, const quint16 &v) { return c.setAuxUniverse(v); },
                         [](const C &c) { return c.auxPort().universe; }, 17);
    checkSetter<ColourType>("aux colourType", [](C &c, const ColourType &v) { return c.setAuxColourType(v); },
                            [](const C &c) { return c.auxPort().colourType; }, ColourType::RGBW);
    checkSetter<PixelResolution>("aux pixelResolution",
                                 [](C &c, const PixelResolution &v) { return c.setAuxPixelResolution(v); },
                                 [](const C &c) { return c.auxPort().pixelResolution; },
                                 PixelResolution::ShortLittleEndian);
    checkSetter<ColourOrder>("aux colourOrder", [](C &c, const ColourOrder &v) { return c.setAuxColourOrder(v); },
                             [](const C &c) { return c.auxPort().colourOrder; },
                             ColourOrder{PixelColour::Red, PixelColour::Green, PixelColour::Blue, PixelColour::White});
    checkSetter<bool>("aux holdLast", [](C &c, const bool &v) { return c.setAuxHoldLast(v); },
                      [](const C &c) { return c.auxPort().holdLast; }, true);
    AuxPortConfig wholeAux;
    wholeAux.universe = 99;
    checkSetter<AuxPortConfig>("whole aux port", [](C &c, const AuxPortConfig &v) { return c.exchangeAuxPort(v); },
                               [](const C &c) { return c.auxPort(); }, wholeAux);
}

TEST(AdvatekDeviceConfig, PortIndexOutOfRangeChangesNothing)
{
    DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
    const DeviceConfig before = config;
    for (const quint8 index : {quint8(8), quint8(255)}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(config.setPortDescription(index, QStringLiteral("x")), QString());
        EXPECT_EQ(config.setPixelCount(index, 5), 0);
        EXPECT_EQ(config.setStartUniverse(index, 5), 0);
        EXPECT_EQ(config.setStartChannel(index, 5), 0);
        EXPECT_EQ(config.setNullPixelCount(index, 5), 0);
        EXPECT_EQ(config.setZigZagCount(index, 5), 0);
        EXPECT_EQ(config.setGroupingCount(index, 5), 0);
        EXPECT_EQ(config.setPortColourOrder(index, {PixelColour::Red}), ColourOrder());
        EXPECT_EQ(config.setMaximumIntensity(index, 0.5f), 0.0f);
        EXPECT_FALSE(config.setReverse(index, true));
        PortConfig other;
        other.pixelCount = 3;
        EXPECT_EQ(config.exchangePort(index, other), PortConfig{});
        EXPECT_EQ(config.port(index), PortConfig{});
        EXPECT_FALSE(config.portSpan(index).has_value());
    }
    EXPECT_EQ(config, before);
    EXPECT_FALSE(config.modified());
}

TEST(AdvatekDeviceConfig, IntensityAndColourOrderAreLimited)
{
    const struct
    {
        const char *name;
        float value;
        float stored;
    } cases[] = {
        {"above one", 1.5f, 1.0f},
        {"below zero", -0.2f, 0.0f},
        {"inside", 0.3f, 0.3f},
        {"infinite", std::numeric_limits<float>::infinity(), 1.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
        config.setMaximumIntensity(2, c.value);
        EXPECT_EQ(config.port(2).maximumIntensity, c.stored);
        PortConfig port;
        port.maximumIntensity = c.value;
        config.exchangePort(3, port);
        EXPECT_EQ(config.port(3).maximumIntensity, c.stored);
    }

    // Clamping first: 1.5 on a port at 1.0 is no change.
    DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
    EXPECT_EQ(config.setMaximumIntensity(0, 1.5f), 1.0f);
    EXPECT_FALSE(config.modified());

    // A colour order longer than a port holds keeps its first four colours,
    // so that a save never writes what a load must reject.
    const ColourOrder six{PixelColour::White, PixelColour::Red,  PixelColour::Green,
                          PixelColour::Blue,  PixelColour::Red,  PixelColour::Red};
    config.setPortColourOrder(1, six);
    EXPECT_EQ(config.port(1).colourOrder, six.first(4));
    config.setAuxColourOrder(six);
    EXPECT_EQ(config.auxPort().colourOrder, six.first(4));
}

TEST(AdvatekDeviceConfig, PortSpan)
{
    const auto span = [](quint16 su, quint16 sc, quint16 eu, quint16 ec) { return PortSpan{su, sc, eu, ec}; };
    const struct
    {
        const char *name;
        quint16 pixels;
        quint16 nullPixels;
        quint16 grouping;
        quint16 startUniverse;
        quint16 startChannel;
        ColourType colourType;
        PixelResolution resolution;
        std::optional<PortSpan> expected;
    } cases[] = {
        {"170 RGB pixels fill one universe", 170, 0, 1, 0, 0, ColourType::RGB, PixelResolution::Byte, span(0, 0, 0, 509)},
        {"171 RGB pixels spill one pixel over", 171, 0, 1, 0, 0, ColourType::RGB, PixelResolution::Byte, span(0, 0, 1, 2)},
        {"two full universes from 5", 340, 0, 1, 5, 0, ColourType::RGB, PixelResolution::Byte, span(5, 0, 6, 509)},
        {"start channel does not move the end", 170, 0, 1, 0, 300, ColourType::RGB, PixelResolution::Byte,
         span(0, 300, 0, 509)},
        {"null pixels take no channels", 171, 1, 1, 0, 0, ColourType::RGB, PixelResolution::Byte, span(0, 0, 0, 509)},
        {"grouping rounds pixels up", 341, 0, 2, 0, 0, ColourType::RGB, PixelResolution::Byte, span(0, 0, 1, 2)},
        {"grouping 0 counts as 1", 171, 0, 0, 0, 0, ColourType::RGB, PixelResolution::Byte, span(0, 0, 1, 2)},
        {"one pixel", 1, 0, 1, 9, 0, ColourType::RGB, PixelResolution::Byte, span(9, 0, 9, 2)},
        {"RGBW 16-bit fills 512", 64, 0, 1, 0, 0, ColourType::RGBW, PixelResolution::ShortBigEndian, span(0, 0, 0, 511)},
        {"RGBW 16-bit spills", 65, 0, 1, 0, 0, ColourType::RGBW, PixelResolution::ShortLittleEndian, span(0, 0, 1, 7)},
        {"RGB 16-bit", 85, 0, 1, 2, 0, ColourType::RGB, PixelResolution::ShortBigEndian, span(2, 0, 2, 509)},
        {"empty port has no span (no wrap to 65535)", 0, 0, 1, 0, 0, ColourType::RGB, PixelResolution::Byte,
         std::nullopt},
        {"only null pixels", 12, 12, 1, 3, 0, ColourType::RGB, PixelResolution::Byte, std::nullopt},
        {"more null pixels than pixels", 10, 20, 1, 3, 0, ColourType::RGB, PixelResolution::Byte, std::nullopt},
        {"end beyond the last universe is cut", 65535, 0, 1, 65500, 0, ColourType::RGB, PixelResolution::Byte,
         span(65500, 0, 65535, 254)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
        config.setColourType(c.colourType);
        config.setPixelResolution(c.resolution);
        config.setPixelCount(4, c.pixels);
        config.setNullPixelCount(4, c.nullPixels);
        config.setGroupingCount(4, c.grouping);
        config.setStartUniverse(4, c.startUniverse);
        config.setStartChannel(4, c.startChannel);
        EXPECT_EQ(config.portSpan(4), c.expected);
    }
}

TEST(AdvatekDeviceConfig, ClashRules)
{
    // Port spans on a universe line: 0 to 1 (171 pixels from 0), 1 (one
    // pixel at 1), 2 to 2 (one pixel at 2), none (an empty port at 0), none
    // (null pixels outnumber the pixels, at 1).
    DeviceConfig config(HardwareType::ADVATEK_A4S_MK3, 8);
    const struct
    {
        quint16 pixels;
        quint16 nullPixels;
        quint16 startUniverse;
    } ports[] = {{171, 0, 0}, {1, 0, 1}, {1, 0, 2}, {0, 0, 0}, {5, 9, 1}};
    for (quint8 i = 0; i < 5; ++i) {
        config.setPixelCount(i, ports[i].pixels);
        config.setNullPixelCount(i, ports[i].nullPixels);
        config.setStartUniverse(i, ports[i].startUniverse);
    }
    const struct
    {
        const char *name;
        quint8 a;
        quint8 b;
        bool clash;
    } cases[] = {
        {"overlap in universe 1", 0, 1, true},
        {"adjacent universes", 0, 2, false},
        {"a port with itself", 2, 2, true},
        {"empty port on a used universe", 0, 3, false},
        {"empty port with itself", 3, 3, false},
        {"negative pixel count on a used universe", 1, 4, false},
        {"port out of range", 0, 200, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Advatek::spansClash(config.portSpan(c.a), config.portSpan(c.b)), c.clash);
        EXPECT_EQ(Advatek::spansClash(config.portSpan(c.b), config.portSpan(c.a)), c.clash);
    }

    // Universe users: with expanded mode off only ports 0 to 3 count; the
    // empty port never claims a universe, not even 65535 below universe 0.
    using Users = std::vector<quint8>;
    EXPECT_EQ(config.usedPortCount(), 4);
    EXPECT_EQ(config.portsUsingUniverse(0), Users({0}));
    EXPECT_EQ(config.portsUsingUniverse(1), Users({0, 1}));
    EXPECT_EQ(config.portsUsingUniverse(2), Users({2}));
    EXPECT_EQ(config.portsUsingUniverse(65535), Users());
    config.setStartUniverse(6, 2);
    config.setPixelCount(6, 10);
    EXPECT_EQ(config.portsUsingUniverse(2), Users({2}));
    config.setExpandedMode(true);
    EXPECT_EQ(config.usedPortCount(), 8);
    // Ports 5 and 7 keep their construction defaults: 65535 pixels from
    // universes 5 and 7, hundreds of universes each.
    EXPECT_EQ(config.portsUsingUniverse(2), Users({2, 6}));
    EXPECT_EQ(config.portsUsingUniverse(6), Users({5}));
    EXPECT_EQ(config.portsUsingUniverse(7), Users({5, 7}));
}

TEST(AdvatekDeviceConfig, RoundTripsInBinaryAndText)
{
    for (const DeviceConfig &config : {DeviceConfig(), DeviceConfig(HardwareType::UNKNOWN, 0), filledConfig()}) {
        SCOPED_TRACE(config.portCount());
        EXPECT_EQ(RecordStreams::fromBytes<DeviceConfig>(RecordStreams::bytesOf(config)), config);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(config), config);
    }
}

TEST(AdvatekDeviceConfig, ModifiedFlagOfVersions768And769)
{
    // The trailing flag exists only in versions 768 and 769; elsewhere the
    // record ends at the aux port and the flag keeps its value.
    const struct
    {
        quint16 version;
        bool flagStored;
    } cases[] = {{767, false}, {768, true}, {769, true}, {770, false}, {780, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const DeviceConfig loaded = RecordStreams::loadAtVersion<DeviceConfig>(c.version, [&](OutStream &out) {
            out.beginElement(DeviceConfig::kRecordTag, true);
            writeOneWhitePort(out, 40, c.flagStored ? std::optional<bool>(true) : std::nullopt);
            out.endElement(DeviceConfig::kRecordTag);
        });
        EXPECT_EQ(loaded, expectedOneWhitePort(40, c.flagStored));
    }
}

TEST(AdvatekDeviceConfig, DamagedCountsFailTheLoad)
{
    const struct
    {
        const char *name;
        std::function<void(OutStream &)> content;
        std::optional<std::string> failure;
    } cases[] = {
        {"64 ports is the most a device holds",
         [](OutStream &out) {
             DeviceConfig config(HardwareType::ADVATEK_T16XS_MK3, 64);
             Archive::writeValue(out, config);
         },
         std::nullopt},
        {"65 ports",
         [](OutStream &out) {
             out.beginElement(DeviceConfig::kRecordTag, true);
             out << quint16(5) << quint8(0) << QString() << quint8(0) << quint16(0) << quint8(0) << false << false
                 << quint8(65);
             out.endElement(DeviceConfig::kRecordTag);
         },
         "Stored Advatek port count 65 exceeds the limit of 64"},
        {"255 ports",
         [](OutStream &out) {
             out.beginElement(DeviceConfig::kRecordTag, true);
             out << quint16(5) << quint8(0) << QString() << quint8(0) << quint16(0) << quint8(0) << false << false
                 << quint8(255);
             out.endElement(DeviceConfig::kRecordTag);
         },
         "Stored Advatek port count 255 exceeds the limit of 64"},
        {"port colour order of 5",
         [](OutStream &out) {
             out.beginElement(DeviceConfig::kRecordTag, true);
             out << quint16(1) << quint8(0) << QString() << quint8(0) << quint16(0) << quint8(0) << false << false
                 << quint8(1);
             out << QString() << quint16(1) << quint16(0) << quint16(0) << quint16(0) << quint16(1) << quint16(1)
                 << quint8(5) << quint8(0) << quint8(1) << quint8(2) << quint8(3) << quint8(0);
             out.endElement(DeviceConfig::kRecordTag);
         },
         "Stored Advatek colour order of 5 colours exceeds the limit of 4"},
        {"aux colour order of 200",
         [](OutStream &out) {
             out.beginElement(DeviceConfig::kRecordTag, true);
             out << quint16(1) << quint8(0) << QString() << quint8(0) << quint16(0) << quint8(0) << false << false
                 << quint8(0);
             out << quint8(0) << quint8(0) << quint16(0) << quint8(0) << quint8(0) << quint8(200);
             out.endElement(DeviceConfig::kRecordTag);
         },
         "Stored Advatek colour order of 200 colours exceeds the limit of 4"},
        {"cut short inside a port",
         [](OutStream &out) {
             out.beginElement(DeviceConfig::kRecordTag, true);
             out << quint16(1) << quint8(0) << QString() << quint8(0) << quint16(0) << quint8(0) << false << false
                 << quint8(2) << QString() << quint16(1);
             out.endElement(DeviceConfig::kRecordTag);
         },
         "Error reading from file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> failure =
            ArchiveRoundTrip::readFailure(writtenBytes(c.content), [](InStream &in) {
                DeviceConfig config;
                Archive::readValue(in, config);
            });
        EXPECT_EQ(failure, c.failure);
    }
}
