// Remote devices: construction defaults per type family, the guarded typed
// accessors, the current stored form (golden bytes, binary and text round
// trips), every older form at the edges of its version gates, and damaged
// input.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

const RemoteDevice &asDevice(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const auto *device = dynamic_cast<const RemoteDevice *>(object.get());
    EXPECT_NE(device, nullptr);
    return *device;
}

// The current stored form with every setting, so that any field a save or
// load drops shows as a byte difference.
QByteArray bytesOf(const RemoteDevice &device)
{
    return ArchiveRoundTrip::store(device);
}

std::unique_ptr<Archive::ObjectBase> loadBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    auto object = ArchiveRoundTrip::readObject(stream);
    stream.setDevice(nullptr);
    return object;
}

// One device of each settings family, every setting away from its default.
std::vector<RemoteDevice> filledDevices()
{
    std::vector<RemoteDevice> devices;
    const auto common = [](RemoteDevice &d) {
        d.setController(19);
        d.setName(QStringLiteral("Foyer <east> & \"west\""));
        d.setSerialNumber(QStringLiteral("SN-0"), 0);
        d.setSerialNumber(QStringLiteral("SN-4"), 4);
    };

    RemoteDevice io(RDKey{119, 17});
    common(io);
    io.setSerialMode(3);
    io.setDataBits(7);
    io.setStopBits(2);
    io.setParity(1);
    io.setBaudRate(115200);
    for (int i = 0; i < 12; ++i)
        io.setIoType(i, quint8(i % 3));
    for (int i = 0; i < 8; ++i) {
        io.setLowThreshold(i, quint8(10 + i));
        io.setHighThreshold(i, quint8(90 - i));
    }
    io.setHeldTimeout(1500);
    io.setRepeatInterval(250);
    io.setCheckStateAtStartup(true);
    io.setDropStateOnLoss(true);
    io.setInputsIndividually(true);
    io.setOutputsIndividually(true);
    devices.push_back(io);

    RemoteDevice outputs(RDKey{103, 2});
    common(outputs);
    outputs.setBaudRate(9600);
    for (int i = 0; i < 8; ++i)
        outputs.setIoType(i, quint8(i & 1));
    outputs.setDropStateOnLoss(true);
    outputs.setOutputsIndividually(true);
    devices.push_back(outputs);

    RemoteDevice buttons(RDKey{107, 5});
    common(buttons);
    buttons.setBackgroundIntensity(12);
    buttons.setHeldTimeout(700);
    buttons.setRepeatInterval(90);
    for (int i = 0; i < 16; ++i) {
        buttons.setButtonEffect(i, quint8(i));
        buttons.setButtonIntensity(i, quint8(200 - i));
    }
    devices.push_back(buttons);

    for (const quint8 mode : {0, 1, 2}) {
        RemoteDevice audio(RDKey{105, 1});
        common(audio);
        audio.setMode(mode);
        audio.setBandsOrChannel(mode == 2 ? 1 : 7);
        audio.setGain(40);
        audio.setPeakDecay(9);
        audio.setInitiallyEnabled(0);
        audio.setMidiTimecodeBus(102);
        audio.setBus(mode == 2 ? 101 : 203);
        // Mode 0 stores only the mode and the MTC bus: the other fields keep
        // their defaults so that the round trip can compare all of them.
        if (mode == 0) {
            audio.setBandsOrChannel(5);
            audio.setGain(255);
            audio.setPeakDecay(5);
            audio.setInitiallyEnabled(1);
            audio.setBus(0);
        } else if (mode == 2) {
            audio.setGain(255);
            audio.setPeakDecay(5);
            audio.setInitiallyEnabled(1);
        }
        devices.push_back(audio);
    }

    RemoteDevice dali(RDKey{115, 3});
    common(dali);
    for (int i = 0; i < 4; ++i)
        dali.setDaliInterface(i, 40 + i);
    dali.setDaliInterface(2, -1);
    devices.push_back(dali);

    RemoteDevice node(RDKey{109, 4});
    common(node);
    node.setProtocol(2);
    node.setSdiDeviceType(6);
    node.setHoldLastLook(1);
    node.setPortsIndividually(true);
    node.setPortMode(0, true);
    node.setPortMode(19, true);
    devices.push_back(node);

    RemoteDevice panel(RDKey{112, 6});
    common(panel);
    panel.setPanelObject(77);
    devices.push_back(panel);

    RemoteDevice station(RDKey{117, 40});
    common(station);
    station.setInterfaceConfiguration(5);
    station.setBrightness(80);
    station.setInactiveBrightness(30);
    station.setInactiveTimeout(60);
    station.setOffTimeout(600);
    station.setAutoBrightness(false);
    station.setWakeOnProximity(false);
    devices.push_back(station);

    RemoteDevice local(RDKey{100, 0});
    common(local);
    devices.push_back(local);
    return devices;
}

} // namespace

TEST(RemoteDevice, RegisteredUnderItsCodes)
{
    EXPECT_EQ(Archive::typeNameOf(162), QStringLiteral("RDKey"));
    EXPECT_EQ(Archive::typeNameOf(166), QStringLiteral("RemoteDevice"));
    const auto made = Archive::makeObject(166);
    const RemoteDevice &device = asDevice(made);
    EXPECT_EQ(device.typeId(), 166);
    EXPECT_EQ(device.key(), (RDKey{255, 0}));
    EXPECT_EQ(device.controller(), -1);
    EXPECT_TRUE(device.name().isEmpty());
    EXPECT_TRUE(device.serialNumbers().empty());
}

TEST(RemoteDevice, ConstructionDefaultsPerFamily)
{
    {
        SCOPED_TRACE("remote I/O 102: 4 inputs, 4 outputs");
        const RemoteDevice d(RDKey{102, 3});
        EXPECT_EQ(d.controller(), -1);
        EXPECT_TRUE(d.serialNumbers().empty());
        EXPECT_EQ(d.serialMode(), 1);
        EXPECT_EQ(d.dataBits(), 8);
        EXPECT_EQ(d.stopBits(), 1);
        EXPECT_EQ(d.parity(), 0);
        EXPECT_EQ(d.baudRate(), 38400u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.ioType(i), 2); // contact closure
            EXPECT_EQ(d.lowThreshold(i), 0);
            EXPECT_EQ(d.highThreshold(i), 50);
            EXPECT_EQ(d.ioType(4 + i), 1);
        }
        EXPECT_EQ(d.ioType(8), 0); // past the outputs
        EXPECT_EQ(d.heldTimeout(), 0);
        EXPECT_EQ(d.repeatInterval(), 0);
        EXPECT_FALSE(d.checkStateAtStartup());
        EXPECT_FALSE(d.dropStateOnLoss());
        EXPECT_FALSE(d.inputsIndividually());
        EXPECT_FALSE(d.outputsIndividually());
    }
    {
        SCOPED_TRACE("button interface 107");
        const RemoteDevice d(RDKey{107, 1});
        EXPECT_EQ(d.backgroundIntensity(), 0);
        EXPECT_EQ(d.heldTimeout(), 500);
        EXPECT_EQ(d.repeatInterval(), 200);
        EXPECT_EQ(d.buttonEffect(15), 0);
        EXPECT_EQ(d.buttonIntensity(15), 255);
        EXPECT_EQ(d.buttonIntensity(16), 0);
        EXPECT_EQ(RemoteDevice(RDKey{104, 1}).buttonIntensity(8), 0); // a station has 8
    }
    {
        SCOPED_TRACE("audio input 105");
        const RemoteDevice d(RDKey{105, 1});
        EXPECT_EQ(d.mode(), 1);
        EXPECT_EQ(d.bandsOrChannel(), 5);
        EXPECT_EQ(d.gain(), 255);
        EXPECT_EQ(d.peakDecay(), 5);
        EXPECT_EQ(d.initiallyEnabled(), 1);
        EXPECT_EQ(d.midiTimecodeBus(), 0);
        EXPECT_EQ(d.bus(), 0);
    }
    {
        SCOPED_TRACE("DALI gateways, DMX node, touch panel");
        EXPECT_EQ(RemoteDevice(RDKey{106, 1}).daliInterface(0), -1);
        EXPECT_EQ(RemoteDevice(RDKey{115, 1}).daliInterface(3), -1);
        const RemoteDevice node(RDKey{114, 1});
        EXPECT_EQ(node.protocol(), 0);
        EXPECT_EQ(node.sdiDeviceType(), 0);
        EXPECT_EQ(node.holdLastLook(), 0);
        EXPECT_FALSE(node.portsIndividually());
        EXPECT_FALSE(node.portMode(0));
        EXPECT_EQ(RemoteDevice(RDKey{111, 1}).panelObject(), -1);
    }
    {
        SCOPED_TRACE("touch station 116");
        const RemoteDevice d(RDKey{116, 1});
        EXPECT_EQ(d.interfaceConfiguration(), -1);
        EXPECT_FALSE(d.hasInterfaceConfiguration());
        EXPECT_EQ(d.brightness(), 50);
        EXPECT_EQ(d.inactiveBrightness(), 25);
        EXPECT_EQ(d.inactiveTimeout(), 1u);
        EXPECT_EQ(d.offTimeout(), 3u);
        EXPECT_TRUE(d.autoBrightness());
        EXPECT_TRUE(d.wakeOnProximity());
        EXPECT_EQ(d.screenSize(), touchScreenSize(116));
    }
}

// A type without a field answers its "absent" value and ignores the setter;
// an index outside the type's count is never written.
TEST(RemoteDevice, AccessorsAreGuardedByTypeAndIndex)
{
    const struct
    {
        const char *name;
        quint8 type;
    } rows[] = {{"local I/O", 100}, {"code 108", 108}, {"remote I/O", 101}, {"buttons", 104},
                {"audio", 105},      {"DALI", 106},     {"DMX node", 110},   {"touch panel", 113},
                {"station", 118},    {"no type", 255},  {"unknown", 42}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RemoteDevice device(RDKey{row.type, 1});
        const QByteArray before = bytesOf(device);
        const int family = row.type;
        // Setters of every family but the device's own, and out-of-range
        // indexes of its own.
        if (family != 101) {
            device.setSerialMode(9);
            device.setBaudRate(1);
            device.setCheckStateAtStartup(true);
            device.setDropStateOnLoss(true);
            device.setInputsIndividually(true);
            device.setLowThreshold(0, 9);
            EXPECT_EQ(device.serialMode(), 0);
            EXPECT_EQ(device.baudRate(), 0u);
            EXPECT_FALSE(device.dropStateOnLoss());
        }
        if (family != 101 && family != 104) {
            device.setHeldTimeout(9);
            device.setRepeatInterval(9);
            EXPECT_EQ(device.heldTimeout(), 0);
        }
        if (family != 104) {
            device.setBackgroundIntensity(9);
            device.setButtonEffect(0, 9);
            EXPECT_EQ(device.buttonIntensity(0), 0);
        }
        if (family != 105) {
            device.setMode(2);
            device.setGain(9);
            device.setBus(9);
            EXPECT_EQ(device.gain(), 0);
        }
        if (family != 106) {
            device.setDaliInterface(0, 9);
            EXPECT_EQ(device.daliInterface(0), -1);
        }
        if (family != 110) {
            device.setProtocol(9);
            device.setPortMode(0, true);
            device.setPortsIndividually(true);
            EXPECT_FALSE(device.portMode(0));
        }
        if (family != 113) {
            device.setPanelObject(9);
            EXPECT_EQ(device.panelObject(), -1);
        }
        if (family != 118) {
            device.setInterfaceConfiguration(9);
            device.setBrightness(9);
            device.setAutoBrightness(false);
            EXPECT_EQ(device.interfaceConfiguration(), -1);
            EXPECT_FALSE(device.autoBrightness());
        }
        // Own family, indexes past the count.
        device.setIoType(-1, 9);
        device.setIoType(8, 9); // 101: 8 inputs, no outputs
        device.setLowThreshold(8, 9);
        device.setHighThreshold(-1, 9);
        device.setButtonEffect(8, 9); // 104: 8 buttons
        device.setButtonIntensity(-1, 9);
        device.setDaliInterface(1, 9); // 106: one interface
        device.setPortMode(10, true);  // 110: ten ports
        device.setPortMode(-1, true);
        EXPECT_EQ(device.daliInterface(1), -1);
        EXPECT_EQ(bytesOf(device), before);
    }
}

TEST(RemoteDevice, SerialNumbersAndNodeKeys)
{
    RemoteDevice d(RDKey{109, 20});
    EXPECT_EQ(d.serialNumber(0), QString());
    d.setSerialNumber(QStringLiteral("A"), 0);
    d.setSerialNumber(QStringLiteral("B"), 3);
    d.setSerialNumber(QStringLiteral("C"), 3);
    EXPECT_EQ(d.serialNumber(3), QStringLiteral("C"));
    EXPECT_EQ(d.nodeKeys(), (std::vector<NodeKey>{NodeKey(quint8(109), QStringLiteral("A")),
                                                  NodeKey(quint8(109), QStringLiteral("C"))}));
    EXPECT_EQ(d.nodeKey(7), NodeKey(quint8(109), QString()));

    d.removeSerialNumber(0);
    d.removeSerialNumber(3);
    d.removeSerialNumber(9); // absent: nothing happens
    EXPECT_EQ(d.serialNumbers(), (std::map<quint32, QString>{{0, QString()}}));

    d.setSerialNumber(QStringLiteral("D"), 2);
    d.clearSerialNumbers();
    EXPECT_EQ(d.serialNumbers(), (std::map<quint32, QString>{{0, QString()}}));
}

TEST(RemoteDevice, OperationsOnKeyNameAndSettings)
{
    RemoteDevice station(RDKey{116, 9});
    station.setInterfaceConfiguration(12);
    station.setTouchType(118);
    EXPECT_EQ(station.key(), (RDKey{118, 9}));
    EXPECT_EQ(station.interfaceConfiguration(), 12);
    EXPECT_TRUE(station.hasInterfaceConfiguration());
    station.setTouchType(112); // a touch panel is not a station
    station.setTouchType(101);
    EXPECT_EQ(station.type(), 118);
    RemoteDevice panel(RDKey{112, 1});
    panel.setTouchType(116);
    EXPECT_EQ(panel.type(), 112);
    station.setNumber(30);
    EXPECT_EQ(station.key(), (RDKey{118, 30}));

    station.setName(QStringLiteral("Lobby\nwall\r\n"));
    EXPECT_EQ(station.name(), QStringLiteral("Lobby wall\r "));

    const struct
    {
        quint8 type;
        bool touch;
        bool dmxNode;
    } kinds[] = {{101, false, false}, {109, false, true}, {110, false, true}, {111, true, false},
                 {113, true, false},  {114, false, true}, {115, false, false}, {116, true, false},
                 {118, true, false},  {119, false, false}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(int(k.type));
        EXPECT_EQ(RemoteDevice(RDKey{k.type, 0}).isTouchDevice(), k.touch);
        EXPECT_EQ(RemoteDevice(RDKey{k.type, 0}).isDmxNode(), k.dmxNode);
    }

    // Inputs come first in ioType's index space.
    RemoteDevice io(RDKey{102, 0});
    io.setIoType(3, 0);
    io.setIoType(4, 0);
    EXPECT_EQ(io.ioType(3), 0);
    EXPECT_EQ(io.ioType(4), 0);
    EXPECT_EQ(io.ioType(5), 1);
    EXPECT_TRUE(io.isInput(3));
    EXPECT_FALSE(io.isInput(4));
    EXPECT_FALSE(io.isInput(-1));
    EXPECT_TRUE(RemoteDevice(RDKey{119, 0}).isInput(7));
    EXPECT_FALSE(RemoteDevice(RDKey{119, 0}).isInput(8));
    EXPECT_FALSE(RemoteDevice(RDKey{103, 0}).isInput(0));

    RemoteDevice dali(RDKey{115, 0});
    dali.setDaliInterface(3, 8);
    EXPECT_TRUE(dali.usesDaliInterface(8));
    EXPECT_FALSE(dali.usesDaliInterface(9));
    RemoteDevice single(RDKey{106, 0});
    single.setDaliInterface(0, 8);
    EXPECT_TRUE(single.usesDaliInterface(8));
    EXPECT_FALSE(RemoteDevice(RDKey{101, 0}).usesDaliInterface(-1));
}

TEST(RemoteDevice, PortModeFollowsBitZeroUnlessIndividual)
{
    RemoteDevice node(RDKey{114, 1}); // four ports
    node.setPortMode(0, true);
    node.setPortMode(2, true);
    node.setPortMode(4, true); // beyond the ports: ignored
    EXPECT_TRUE(node.portMode(3)); // all ports follow bit 0
    EXPECT_FALSE(node.portMode(4));
    node.setPortsIndividually(true);
    EXPECT_TRUE(node.portMode(0));
    EXPECT_FALSE(node.portMode(1));
    EXPECT_TRUE(node.portMode(2));
    EXPECT_FALSE(node.portMode(3));
    node.setPortMode(0, false);
    node.setPortsIndividually(false);
    EXPECT_FALSE(node.portMode(2));
}

TEST(RemoteDevice, RoundTripsBinaryTextAndClone)
{
    QTemporaryDir folder;
    for (const RemoteDevice &device : filledDevices()) {
        SCOPED_TRACE(int(device.type()));
        const QByteArray stored = bytesOf(device);

        const auto binary = ArchiveRoundTrip::restore(stored);
        EXPECT_EQ(bytesOf(asDevice(binary)), stored);
        EXPECT_EQ(asDevice(binary).key(), device.key());
        EXPECT_EQ(asDevice(binary).name(), device.name());
        EXPECT_EQ(asDevice(binary).serialNumbers(), device.serialNumbers());

        const QString path = folder.filePath(QStringLiteral("device%1.txt").arg(device.type()));
        ArchiveRoundTrip::storeText(device, path);
        EXPECT_EQ(bytesOf(asDevice(ArchiveRoundTrip::restoreText(path))), stored);

        RemoteDevice numbered = device;
        numbered.setObjectId(12);
        const auto copy = numbered.clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(bytesOf(asDevice(copy)), stored);
    }
    // The reversed words come back as the numbers that were set.
    EXPECT_EQ(asDevice(ArchiveRoundTrip::restore(bytesOf(filledDevices().front()))).baudRate(), 115200u);
}

TEST(RemoteDevice, WritesRemoteIoGoldenBytes)
{
    RemoteDevice d(RDKey{102, 7});
    d.setController(-1);
    d.setName(QStringLiteral("A"));
    d.setSerialNumber(QString(), 0);
    d.setBaudRate(9600);
    d.setHeldTimeout(0x0102);
    d.setRepeatInterval(0x0304);
    d.setDropStateOnLoss(true);
    const QByteArray expected("\x00\xA6"                                     // element 166
                              "\x00\xA2"                                     // element 162 RDKey
                              "\x66\x07"                                     // type 102, number 7
                              "\x00\x00\x00\x02\x00\x41"                     // name "A"
                              "\xFF\xFF\xFF\xFF"                             // no controller
                              "\x00\x08\x00\x00\x00\x01"                     // map, one entry
                              "\x00\x00\x00\x00\xFF\xFF\xFF\xFF"             // 0: null text
                              "\x01"                                         // serial mode
                              "\x80\x25\x00\x00"                             // baud 9600, bytes reversed
                              "\x08\x01\x00"                                 // data, stop bits, parity
                              "\x02\x00\x32\x02\x00\x32\x02\x00\x32\x02\x00\x32" // four inputs
                              "\x01\x01\x01\x01"                             // four outputs
                              "\x01\x02\x03\x04"                             // held, repeat
                              "\x00\x01\x00\x00",                            // check, drop, individually
                              62);
    const QByteArray stored = bytesOf(d);
    EXPECT_EQ(stored.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(asDevice(ArchiveRoundTrip::restore(expected)).baudRate(), 9600u);
}

TEST(RemoteDevice, WritesReversedWordsAndShortFormsGoldenBytes)
{
    const auto settingsOf = [](const RemoteDevice &d) {
        // Past the key, the empty name, the controller and the one-entry map.
        return bytesOf(d).mid(2 + 2 + 2 + 4 + 4 + 6 + 8).toHex(' ').toStdString();
    };
    RemoteDevice station(RDKey{116, 1});
    station.setSerialNumber(QString(), 0);
    station.setInterfaceConfiguration(5);
    EXPECT_EQ(settingsOf(station), "05 00 00 00 32 19 00 00 00 01 00 00 00 03 01 01");
    station.setInterfaceConfiguration(-1);
    EXPECT_EQ(settingsOf(station).substr(0, 11), "ff ff ff ff");

    RemoteDevice node(RDKey{110, 1});
    node.setSerialNumber(QString(), 0);
    node.setPortMode(0, true);
    EXPECT_EQ(settingsOf(node), "00 00 00 00 01 00 00 00"); // protocol, SDI, hold, individually, mode

    RemoteDevice outputs(RDKey{103, 1});
    outputs.setSerialNumber(QString(), 0);
    // No held timing and no start-up check for the output unit.
    EXPECT_EQ(settingsOf(outputs), "01 00 96 00 00 08 01 00 01 01 01 01 01 01 01 01 00 00 00");

    RemoteDevice audio(RDKey{105, 1});
    audio.setSerialNumber(QString(), 0);
    audio.setMode(0);
    audio.setMidiTimecodeBus(103);
    EXPECT_EQ(settingsOf(audio), "00 67");
    audio.setMode(2);
    EXPECT_EQ(settingsOf(audio), "02 05 00 67");
    audio.setMode(1);
    audio.setBus(201);
    EXPECT_EQ(settingsOf(audio), "01 c9 05 ff 05 01 67");
}

// One row per edge of each version gate; the stream is written in the
// layout of the row's version.
TEST(RemoteDevice, LoadsOlderFormsAtEveryVersionGate)
{
    struct Row
    {
        const char *name;
        quint16 version;
        quint8 type;
        bool emptySerialMap = false;
        // Expected.
        QString name_;
        std::map<quint32, QString> serials;
        quint16 held = 0;
        quint16 repeat = 0;
        bool check = false;
        bool individually = false;
        quint8 protocol = 0;
        quint8 sdi = 0;
        quint8 hold = 0;
        bool portsIndividually = false;
        bool port2 = false;
    };
    const std::map<quint32, QString> one{{0, QStringLiteral("S0")}};
    const std::map<quint32, QString> two{{0, QStringLiteral("S0")}, {2, QStringLiteral("S2")}};
    const QString old = QStringLiteral("Old");
    const Row rows[] = {
        {"92: no check flag", 92, 119, false, {}, one, 0, 0, true, true},
        {"93: check flag stored", 93, 119, false, {}, one, 0, 0, false, true},
        {"103: no held timing", 103, 119, false, {}, one, 0, 0, false, true},
        {"104: held timing", 104, 119, false, {}, one, 300, 100, false, true},
        {"125: no individually flags", 125, 119, false, {}, one, 300, 100, false, true},
        {"126: individually flags", 126, 119, false, {}, one, 300, 100, false, false},
        {"137: one serial text", 137, 119, false, {}, one, 300, 100, false, false},
        {"138: serial map", 138, 119, false, {}, two, 300, 100, false, false},
        {"138: empty serial map", 138, 119, true, {}, {{0, QString()}}, 300, 100, false, false},
        {"299: no name", 299, 119, false, {}, two, 300, 100, false, false},
        {"300: name", 300, 119, false, old, two, 300, 100, false, false},
        {"750: outputs with two more bytes", 750, 119, false, old, two, 300, 100, false, false},
        {"751: one byte per output", 751, 119, false, old, two, 300, 100, false, false},
        {"92: output unit", 92, 103, false, {}, one, 0, 0, false, true},
        {"780: output unit", 780, 103, false, old, two, 0, 0, false, false},
        {"268: node without protocol", 268, 109, false, {}, two},
        {"269: node protocol", 269, 109, false, {}, two, 0, 0, false, false, 4, 6},
        {"393: no hold last look", 393, 109, false, old, two, 0, 0, false, false, 4, 6},
        {"394: hold last look", 394, 109, false, old, two, 0, 0, false, false, 4, 6, 1},
        {"778: no port modes", 778, 109, false, old, two, 0, 0, false, false, 4, 6, 1},
        {"779: port modes", 779, 109, false, old, two, 0, 0, false, false, 4, 6, 1, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const quint16 v = row.version;
        const auto device = OldVersionStream::loadAs<RemoteDevice>(v, [&](OutStream &out) {
            out.beginElement(162, true);
            out << row.type << quint8(4);
            out.endElement(162);
            if (v >= 300)
                out << old;
            out << quint32(7);
            if (v >= 138) {
                out.beginElement(StreamCode::Map, true);
                if (row.emptySerialMap) {
                    out << quint32(0);
                } else {
                    out << quint32(2) << quint32(0) << QStringLiteral("S0") << quint32(2) << QStringLiteral("S2");
                }
                out.endElement(StreamCode::Map);
            } else {
                out << QStringLiteral("S0");
            }
            if (row.type == 109) {
                if (v >= 269)
                    out << quint8(4) << quint8(6);
                if (v >= 394)
                    out << quint8(1);
                if (v >= 779)
                    out << true << quint32(0x05000000); // bits 0 and 2, bytes reversed
                return;
            }
            out << quint8(3) << quint32(0x004B0000) << quint8(7) << quint8(2) << quint8(1); // 19200 baud
            for (int i = 0; i < deviceInputCount(row.type); ++i)
                out << quint8(0) << quint8(10 + i) << quint8(60 + i);
            for (int i = 0; i < deviceDigitalOutputCount(row.type); ++i) {
                out << quint8(0);
                if (v < 751)
                    out << quint8(0xEE) << quint8(0xEE);
            }
            if (row.type != 103 && v >= 104)
                out << quint16(300) << quint16(100);
            if (row.type != 103 && v >= 93)
                out << false;
            out << true;
            if (v >= 126)
                out << false << false;
        });
        EXPECT_EQ(device->key(), (RDKey{row.type, 4}));
        EXPECT_EQ(device->controller(), 7);
        EXPECT_EQ(device->name(), row.name_);
        EXPECT_EQ(device->serialNumbers(), row.serials);
        EXPECT_EQ(device->heldTimeout(), row.held);
        EXPECT_EQ(device->repeatInterval(), row.repeat);
        EXPECT_EQ(device->checkStateAtStartup(), row.check);
        EXPECT_EQ(device->inputsIndividually(), row.individually);
        EXPECT_EQ(device->outputsIndividually(), row.individually);
        EXPECT_EQ(device->protocol(), row.protocol);
        EXPECT_EQ(device->sdiDeviceType(), row.sdi);
        EXPECT_EQ(device->holdLastLook(), row.hold);
        EXPECT_EQ(device->portsIndividually(), row.portsIndividually);
        EXPECT_EQ(device->portMode(2), row.port2);
        if (row.type != 109) {
            EXPECT_EQ(device->baudRate(), 19200u);
            EXPECT_TRUE(device->dropStateOnLoss());
            if (row.type == 119) {
                EXPECT_EQ(device->highThreshold(7), 67);
                EXPECT_EQ(device->ioType(11), 0);
            }
        }
    }
    // A newly made unit of the same type has all four at 0 or false.
    const RemoteDevice fresh(RDKey{119, 4});
    EXPECT_FALSE(fresh.checkStateAtStartup());
    EXPECT_FALSE(fresh.inputsIndividually());
    EXPECT_FALSE(fresh.outputsIndividually());
}

TEST(RemoteDevice, ReadsTheOlderKeyElement)
{
    const auto device = OldVersionStream::loadAs<RemoteDevice>(780, [](OutStream &out) {
        out.beginElement(162, true);
        out.beginElement(730, true);
        out << quint8(0x99) << quint8(115); // an ignored byte, then the type
        out.endElement(730);
        out << quint8(2);
        out.endElement(162);
        out << QString() << quint32(3);
        out.beginElement(StreamCode::Map, true);
        out << quint32(0);
        out.endElement(StreamCode::Map);
        for (quint32 i = 0; i < 4; ++i)
            out << quint32(10 + i);
    });
    EXPECT_EQ(device->key(), (RDKey{115, 2}));
    EXPECT_EQ(device->daliInterface(3), 13);
    // The writer never produces the older element.
    EXPECT_EQ(bytesOf(*device).mid(2, 4).toHex(' ').toStdString(), "00 a2 73 02");
}

TEST(RemoteDevice, RejectsOrBoundsDamagedInput)
{
    {
        SCOPED_TRACE("every cut of every family fails, never reads past the end");
        for (const RemoteDevice &device : filledDevices()) {
            const QByteArray stored = bytesOf(device);
            for (qsizetype size = 0; size < stored.size(); ++size) {
                SCOPED_TRACE(size);
                EXPECT_THROW(loadBytes(stored.left(size)), std::runtime_error);
            }
        }
    }
    const auto header = [](OutStream &out, quint8 type) {
        out.beginElement(162, true);
        out << type << quint8(1);
        out.endElement(162);
        out << QString() << quint32(0);
    };
    {
        SCOPED_TRACE("a serial-map count beyond the limit");
        EXPECT_THROW(OldVersionStream::load(780, 166,
                                            [&](OutStream &out) {
                                                header(out, 101);
                                                out.beginElement(StreamCode::Map, true);
                                                out << quint32(0xFFFFFFFF);
                                                out.endElement(StreamCode::Map);
                                            }),
                     std::runtime_error);
    }
    const auto emptyMap = [](OutStream &out) {
        out.beginElement(StreamCode::Map, true);
        out << quint32(0);
        out.endElement(StreamCode::Map);
    };
    {
        // Types without settings read nothing after the map: the loader's
        // sentinel check shows that no byte was taken.
        for (const quint8 type : {100, 108, 120, 42, 255}) {
            SCOPED_TRACE(int(type));
            const auto device = OldVersionStream::loadAs<RemoteDevice>(780, [&](OutStream &out) {
                header(out, type);
                emptyMap(out);
            });
            EXPECT_EQ(device->type(), type);
            EXPECT_EQ(device->serialNumbers(), (std::map<quint32, QString>{{0, QString()}}));
        }
    }
    {
        SCOPED_TRACE("an audio mode the unit does not know stores only the MTC bus");
        const auto device = OldVersionStream::loadAs<RemoteDevice>(780, [&](OutStream &out) {
            header(out, 105);
            emptyMap(out);
            out << quint8(7) << quint8(104);
        });
        EXPECT_EQ(device->mode(), 7);
        EXPECT_EQ(device->midiTimecodeBus(), 104);
        EXPECT_EQ(device->gain(), 255);
    }
    {
        SCOPED_TRACE("a second load replaces everything the first one read");
        const auto device = OldVersionStream::loadAs<RemoteDevice>(780, [&](OutStream &out) {
            header(out, 112);
            emptyMap(out);
            out << quint32(9);
        });
        QBuffer buffer;
        RemoteDevice source(RDKey{101, 2});
        source.clearSerialNumbers(); // a load always leaves entry 0
        const QByteArray bytes = bytesOf(source);
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream stream;
        stream.setDevice(&buffer);
        stream.beginElement(166);
        device->load(stream);
        stream.setDevice(nullptr);
        EXPECT_EQ(bytesOf(*device), bytes);
        EXPECT_EQ(device->panelObject(), -1);
    }
}
