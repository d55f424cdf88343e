// Older stored forms of Controller, written by hand at their own format
// version, and what the load hands to the legacy load context.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/StreamCodes.h"

#include <stdexcept>

namespace {

constexpr quint32 kNumber = 21; // the object number the load runs for

bool between(quint16 v, quint16 first, quint16 last)
{
    return v >= first && v <= last;
}

bool hasOldValue(quint16 v)
{
    return v < 112 || between(v, 120, 124);
}

// What the hand-built stream holds beside the fixed test values.
struct Stored
{
    quint8 type = 0;
    quint32 capacity = 1024;
    quint32 resourceMask = 0x82;
    quint8 serialMode = 3;
    bool mirror = false;
    // Replications of v >= 186: key -> (serial, VLAN tag).
    std::vector<std::tuple<quint32, QString, quint16>> replications{{0, QStringLiteral("S0"), 7},
                                                                    {3, QStringLiteral("S3"), 9}};
    quint32 extraFlagCount = 8000;
};

void writeBus(OutStream &out, quint16 v)
{
    out.beginElement(710, true);
    if (v >= 700) {
        out.beginElement(441, true);
        out << quint32(1) << QStringLiteral("Old");
        out.endElement(441);
    } else {
        out << QStringLiteral("Old");
    }
    out << quint8(2) << quint16(4);
    if (v >= 697)
        out << quint16(5);
    out.endElement(710);
}

void writeFamilyBlock(OutStream &out, quint16 v, const Stored &s)
{
    switch (s.type) {
    case 1:
        out << quint8(2) << quint8(3);
        if (v >= 104)
            out << quint16(400) << quint16(90);
        out << true;
        if (v >= 126)
            out << false;
        out << true << quint32(0x0A000005) << quint32(0xFFFFFF00);
        if (hasOldValue(v))
            out << quint32(0xDEAD);
        if (between(v, 153, 185))
            out << quint16(44);
        out << quint32(6);
        if (v < 691)
            out << quint8(2) << quint16(10) << quint8(3) << quint16(20) << quint16(15);
        out << quint8(1) << quint16(30) << s.serialMode;
        if (v >= 713)
            out << s.mirror;
        break;
    case 2:
        out << quint8(2);
        if (v >= 56 && v != 62)
            out << false;
        out << quint32(115200) << quint8(8) << quint8(1) << quint8(2);
        out << quint32(0x0A000005) << quint32(0xFFFFFF00);
        if (hasOldValue(v))
            out << quint32(0xDEAD);
        out << false << quint32(11) << qint32(-3) << qint32(4) << quint16(2);
        if (v >= 134)
            out << quint8(5);
        out << quint8(1) << quint16(30);
        if (v >= 192)
            out << quint8(60);
        if (v >= 69)
            out << true << quint16(1280) << quint16(720);
        if (v >= 483)
            out << quint8(1) << quint8(2) << quint8(3);
        break;
    case 3:
        out << quint8(2) << true << quint32(0x0A000005) << quint32(0xFFFFFF00);
        if (hasOldValue(v))
            out << quint32(0xDEAD);
        if (between(v, 153, 185))
            out << quint16(44);
        out << quint8(2) << quint16(30);
        if (v >= 10 && v < 691)
            out << quint8(3) << quint16(40) << quint16(25);
        out << quint8(60) << quint8(20) << quint32(5) << quint32(9) << quint8(0) << quint8(1) << true << quint32(2);
        if (v >= 104)
            out << quint16(400) << quint16(90);
        out << true;
        if (v >= 129)
            out << false;
        out << quint32(8);
        break;
    case 4:
    case 5:
        if (v >= 66)
            out << quint8(2) << quint32(0x0A000005) << quint32(0xFFFFFF00);
        if (hasOldValue(v))
            out << quint32(0xDEAD);
        if (v >= 66)
            out << false;
        if (v >= 124)
            out << true << qint32(5) << qint32(6) << quint16(3) << quint8(1);
        if (v >= 66)
            out << quint8(2) << quint16(30);
        if (v >= 192)
            out << quint8(60);
        if (v >= 582)
            out << quint8(1) << quint8(2) << quint8(3);
        out << quint32(13);
        if (between(v, 62, 171)) {
            out.beginElement(StreamCode::Map, true);
            out << quint32(1) << quint8(4);
            out.beginElement(258, true);
            if (v >= 77)
                out << QStringLiteral("Left wall");
            out << QPointF(1.5, 2.5) << QSize(640, 480) << quint32(2) << QPointF(3, 4) << qint32(5) << qint32(6)
                << 0.5f << 0.25f << 0.125f << 1.0f;
            out.endElement(258);
            out.endElement(StreamCode::Map);
        }
        break;
    case 7:
    case 10:
        out << quint8(2);
        if (v >= 400)
            out << true;
        out << true << quint32(0x0A000005) << quint32(0xFFFFFF00) << quint32(4);
        if (v >= 366)
            out << quint16(400) << quint16(90) << true << true;
        break;
    case 6:
    case 8:
    case 9:
        if (v <= 617)
            out << quint8(60) << quint8(20) << quint32(5) << quint32(9) << quint8(0) << quint8(1) << quint32(77);
        break;
    default:
        break;
    }
}

// The whole controller in the layout of version `v`.
void writeController(OutStream &out, quint16 v, const Stored &s)
{
    out << s.type << s.capacity;
    if (between(v, 135, 617))
        out << quint32(0x1234);
    if (v < 300) {
        out << quint16(5) << QStringLiteral("Hall\nA");
    } else {
        out.beginElement(441, true);
        out << quint32(5) << QStringLiteral("Hall\nA");
        out.endElement(441);
    }
    if (v < 138) {
        out << QStringLiteral("OLD-SERIAL");
    } else if (v < 186) {
        out.beginElement(StreamCode::Map, true);
        out << quint32(1) << quint32(3) << QStringLiteral("dropped");
        out.endElement(StreamCode::Map);
    } else {
        out.beginElement(StreamCode::Map, true);
        out << quint32(s.replications.size());
        for (const auto &[key, serial, tag] : s.replications) {
            out << key;
            out.beginElement(407, true);
            out << serial << tag;
            out.endElement(407);
        }
        out.endElement(StreamCode::Map);
    }
    if (v >= 81)
        out << s.resourceMask;
    out << quint32(9600) << quint8(7) << quint8(2) << quint8(1) << quint32(60);
    for (quint8 i = 0; i < 8; ++i)
        out << i << quint8(10 + i) << quint8(20 + i);
    writeFamilyBlock(out, v, s);
    if (between(v, 691, 699)) {
        out.beginElement(StreamCode::Map, true);
        out << quint32(1) << qint32(1);
        writeBus(out, v);
        out.endElement(StreamCode::Map);
    }
    if (v >= 691 && v < 697)
        out << quint16(0xBEEF);
    if (v >= 700) {
        BitVector flags;
        flags.resize(s.extraFlagCount);
        flags.set(5);
        out << flags;
    }
    out << true;
    if (v >= 257)
        out << true;
    if (v >= 78)
        out << true << true;
    if (v >= 302)
        out << quint16(7);
}

std::unique_ptr<Controller> loadOld(quint16 v, const Stored &s, const std::shared_ptr<LegacyStreamedData> &legacy = {})
{
    const QVariant context = legacy ? QVariant::fromValue(legacy) : QVariant();
    return OldVersionStream::loadAs<Controller>(v, [&](OutStream &out) { writeController(out, v, s); }, context,
                                                kNumber);
}

} // namespace

// Each family at the edges of every gate of the stored form: the load must
// take exactly the bytes of its version (the helper checks a sentinel after
// the object) and keep the fields every version stores.
TEST(ControllerStoredForm, EveryFamilyLoadsAtTheEdgesOfEveryGate)
{
    const quint16 versions[] = {9,   10,  55,  56,  61,  62,  65,  66,  68,  69,  76,  77,  78,  80,  81,  103,
                                104, 111, 112, 119, 120, 124, 125, 126, 128, 129, 133, 134, 135, 137, 138, 149,
                                150, 152, 153, 171, 172, 185, 186, 191, 192, 256, 257, 299, 300, 301, 302, 365,
                                366, 399, 400, 482, 483, 581, 582, 617, 618, 690, 691, 693, 694, 696, 697, 699,
                                700, 704, 705, 712, 713, 714, 765, 766, 780};
    for (quint8 type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        for (quint16 v : versions) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " version " << v);
            Stored stored;
            stored.type = type;
            auto legacy = std::make_shared<LegacyStreamedData>();
            const auto c = loadOld(v, stored, legacy);
            ASSERT_TRUE(c);
            EXPECT_EQ(c->controllerType(), type);
            EXPECT_EQ(c->number(), 5u);
            EXPECT_EQ(c->name(), QStringLiteral("Hall A"));
            EXPECT_EQ(c->serialPortSettings(0), (Controller::SerialPortSettings{1, 9600, 7, 2, 1}));
            EXPECT_EQ(c->inputs()[7], (Controller::InputSettings{7, 17, 27}));
            EXPECT_TRUE(c->replications().count(0));
            EXPECT_EQ(c->artPoll(), v >= 257);
            EXPECT_EQ(c->kinetSync(), v >= 78);
            EXPECT_EQ(c->sacnSyncAddress(), v >= 302 ? 7 : 0);
            EXPECT_EQ(c->extraFlags().count(), v >= 700 ? 1u : 0u);
            if (Controller::familyOf(type) != Controller::Family::None)
                EXPECT_EQ(c->dmxRefreshRate(), type >= 4 && type <= 5 && v < 66 ? 1 : 2);
        }
    }
}

TEST(ControllerStoredForm, ReplicationsOfEachEra)
{
    Stored stored;
    EXPECT_EQ(loadOld(137, stored)->replications(),
              (Controller::Replications{{0, {QStringLiteral("OLD-SERIAL"), 0}}}));
    EXPECT_EQ(loadOld(150, stored)->replications(), (Controller::Replications{{0, {}}}));
    EXPECT_EQ(loadOld(186, stored)->replications(),
              (Controller::Replications{{0, {QStringLiteral("S0"), 7}}, {3, {QStringLiteral("S3"), 9}}}));

    stored.replications = {{4, QStringLiteral("S4"), 1}, {4, QStringLiteral("again"), 2}};
    EXPECT_EQ(loadOld(780, stored)->replications(),
              (Controller::Replications{{0, {}}, {4, {QStringLiteral("again"), 2}}}));

    stored = Stored{};
    stored.type = 1;
    EXPECT_EQ(loadOld(160, stored)->replications(), (Controller::Replications{{0, {QString(), 44}}}));
    EXPECT_EQ(loadOld(186, stored)->replications().at(0).vlanTag, 7);
}

TEST(ControllerStoredForm, ResourceMaskConversions)
{
    const struct
    {
        quint16 version;
        quint32 stored;
        quint32 expected;
    } rows[] = {
        {80, 0x82, 0x182},   {81, 0x82, 0x182},   {600, 255, 65535}, {693, 255, 65535},
        {694, 255, 0x1FF},   {700, 0x82, 0x182}, {713, 0x82, 0x182}, {714, 0x82, 0x82},
        {780, 255, 255},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        Stored stored;
        stored.resourceMask = row.stored;
        EXPECT_EQ(loadOld(row.version, stored)->resourceTypeMask(), row.expected);
    }
}

TEST(ControllerStoredForm, TypeOneConversions)
{
    Stored stored;
    stored.type = 1;
    const struct
    {
        quint16 version;
        quint32 capacity;
        quint8 serialMode;
        bool mirror;
        quint32 expectedMode;
        bool expectedMirror;
    } rows[] = {
        {712, 512, 3, false, 4, true},    // mirror absent: on at 512 channels
        {712, 1024, 5, false, 5, false},  // off otherwise; mode 5 stays
        {713, 512, 3, false, 4, false},   // mirror stored
        {765, 512, 3, true, 4, true},     // last renumbering
        {766, 512, 3, true, 3, true},     // mode 3 kept
        {780, 1024, 3, true, 3, false},   // stored on, but not effective above 512
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        stored.capacity = row.capacity;
        stored.serialMode = row.serialMode;
        stored.mirror = row.mirror;
        const auto c = loadOld(row.version, stored);
        EXPECT_EQ(c->serialMode(), row.expectedMode);
        EXPECT_EQ(c->mirrorDmx1OnDmx2(), row.expectedMirror);
        EXPECT_EQ(c->typeSettings().mirrorDmx1OnDmx2, row.version >= 713 ? row.mirror : row.capacity == 512);
    }

    const auto old = loadOld(103, stored);
    EXPECT_EQ(old->heldTimeout(), 0);
    EXPECT_TRUE(old->inputsIndividually()); // absent before 126
    const auto current = loadOld(780, stored);
    EXPECT_EQ(current->heldTimeout(), 400);
    EXPECT_FALSE(current->inputsIndividually());
    EXPECT_EQ(current->proxyControllerId(), 6);
    EXPECT_EQ(current->dmxInputUniverse(), 30);
}

TEST(ControllerStoredForm, AbsentFieldsOfOlderFamilyBlocksTakeTheirDefaults)
{
    Stored stored;
    stored.type = 2;
    const auto b55 = loadOld(55, stored);
    EXPECT_EQ(b55->serialPortSettings(1).enabled, 1);
    EXPECT_EQ(b55->dviResolution(), 0);
    EXPECT_EQ(b55->defaultVolume(), 100);
    EXPECT_FALSE(b55->scaleVideoInput());
    EXPECT_EQ(b55->videoInputWidth(), 1920);
    EXPECT_EQ(b55->videoInputHeight(), 1080);
    EXPECT_EQ(loadOld(62, stored)->serialPortSettings(1).enabled, 1);
    const auto b780 = loadOld(780, stored);
    EXPECT_EQ(b780->serialPortSettings(1), (Controller::SerialPortSettings{0, 115200, 8, 1, 2}));
    EXPECT_EQ(b780->dviPixelMatrixId(), 11);
    EXPECT_EQ(b780->dviX(), -3);
    EXPECT_EQ(b780->rightAudioTimecodeBus(), 3);

    stored.type = 4;
    const auto d65 = loadOld(65, stored);
    EXPECT_EQ(d65->network2Address(), 0u);
    EXPECT_TRUE(d65->network2Dhcp());
    EXPECT_EQ(d65->dmxInputUniverse(), 0xFFFF);
    EXPECT_EQ(d65->dviMultiplier(), 1);
    EXPECT_FALSE(d65->isDviEnabled());
    EXPECT_EQ(d65->videoLayoutId(), 13);
    const auto d780 = loadOld(780, stored);
    EXPECT_TRUE(d780->isDviEnabled());
    EXPECT_EQ(d780->dviMultiplier(), 3);
    EXPECT_EQ(d780->leftAudioTimecodeBus(), 2);

    stored.type = 7;
    const auto e365 = loadOld(365, stored);
    EXPECT_FALSE(e365->mirrorDmx1OnDmx2());
    EXPECT_EQ(e365->heldTimeout(), 0);
    EXPECT_FALSE(e365->inputsIndividually());
    const auto e780 = loadOld(780, stored);
    EXPECT_TRUE(e780->mirrorDmx1OnDmx2());
    EXPECT_EQ(e780->daliInterfaceId(), 4);
    EXPECT_TRUE(e780->inputsIndividually());

    stored.type = 3;
    const auto c128 = loadOld(128, stored);
    EXPECT_TRUE(c128->inputsIndividually());
    EXPECT_EQ(c128->interfaceConfigurationId(), 8);
    EXPECT_EQ(c128->screenOffTimeout(), 9u);
    EXPECT_TRUE(c128->hasDmxInterface());
    EXPECT_TRUE(c128->hasDmxPort());
}

TEST(ControllerStoredForm, OldPassThroughSettingsBecomeBusesOfTheLoadContext)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    Stored stored;
    stored.type = 1;
    loadOld(690, stored, legacy);
    ASSERT_EQ(legacy->passThroughBuses.count(kNumber), 1u);
    const auto &typeOne = legacy->passThroughBuses.at(kNumber);
    ASSERT_EQ(typeOne.size(), 2u);
    EXPECT_EQ(typeOne.at(1).sourceProtocol(), 2);
    EXPECT_EQ(typeOne.at(1).sourceUniverse(), 10);
    EXPECT_EQ(typeOne.at(1).lossTimeout(), 15);
    EXPECT_EQ(typeOne.at(2).sourceProtocol(), 3);
    EXPECT_EQ(typeOne.at(2).sourceUniverse(), 20);
    EXPECT_EQ(typeOne.at(2).lossTimeout(), 15);

    legacy = std::make_shared<LegacyStreamedData>();
    stored.type = 3;
    loadOld(10, stored, legacy);
    ASSERT_EQ(legacy->passThroughBuses.at(kNumber).size(), 1u);
    EXPECT_EQ(legacy->passThroughBuses.at(kNumber).at(1).sourceUniverse(), 40);
    EXPECT_EQ(legacy->passThroughBuses.at(kNumber).at(1).lossTimeout(), 25);

    legacy = std::make_shared<LegacyStreamedData>();
    loadOld(9, stored, legacy);
    const EdmxPassThroughBus &none = legacy->passThroughBuses.at(kNumber).at(1);
    EXPECT_EQ(none.sourceProtocol(), 0);
    EXPECT_EQ(none.sourceUniverse(), 65535);
    EXPECT_EQ(none.lossTimeout(), 0);

    // From 691 the buses are objects of their own: nothing is handed over.
    for (quint16 v : {691, 699, 700}) {
        legacy = std::make_shared<LegacyStreamedData>();
        loadOld(v, stored, legacy);
        EXPECT_TRUE(legacy->passThroughBuses.empty()) << v;
    }
}

TEST(ControllerStoredForm, TouchStationsAndVideoOutputsGoToTheLoadContext)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    Stored stored;
    stored.type = 8;
    loadOld(617, stored, legacy);
    ASSERT_EQ(legacy->touchStations.count(kNumber), 1u);
    const auto &station = legacy->touchStations.at(kNumber);
    EXPECT_EQ(station.stationValue, 0x1234u);
    EXPECT_EQ(station.lastValue, 77u);
    EXPECT_EQ(station.screenBrightness, 60);
    EXPECT_EQ(station.screenInactiveBrightness, 20);
    EXPECT_EQ(station.screenInactiveTimeout, 5u);
    EXPECT_EQ(station.screenOffTimeout, 9u);
    EXPECT_EQ(station.screenWakeOnProximity, 1);

    legacy = std::make_shared<LegacyStreamedData>();
    stored.type = 1; // the old value of other types is dropped
    loadOld(617, stored, legacy);
    EXPECT_TRUE(legacy->touchStations.empty());

    for (quint16 v : {76, 149, 150, 171}) {
        SCOPED_TRACE(v);
        legacy = std::make_shared<LegacyStreamedData>();
        stored.type = 5;
        loadOld(v, stored, legacy);
        ASSERT_EQ(legacy->videoOutputs.size(), 1u);
        const auto &output = legacy->videoOutputs.at({kNumber, 4});
        EXPECT_EQ(output.name, v >= 77 ? QStringLiteral("Left wall") : QString());
        EXPECT_EQ(output.position, QPointF(1.5, 2.5));
        EXPECT_EQ(output.size, QSize(640, 480));
        EXPECT_EQ(output.angle, v < 150 ? 720u : 2u);
        EXPECT_EQ(output.rotationCentre, QPointF(3, 4));
        EXPECT_EQ(output.feathering, 6);
        EXPECT_EQ(output.intensityGain, 1.0f);
    }
}

// Clipboard data and tests load without a load context: the old data is
// read past and dropped, and the controller itself loads all the same.
TEST(ControllerStoredForm, WithoutALoadContextOldDataIsSkipped)
{
    for (quint8 type : {1, 3, 5, 9}) {
        SCOPED_TRACE(int(type));
        Stored stored;
        stored.type = type;
        const auto c = loadOld(type == 5 ? 100 : 600, stored);
        EXPECT_EQ(c->controllerType(), type);
    }
    // A context value of another kind is no load context either.
    Stored stored;
    stored.type = 1;
    const auto c = OldVersionStream::loadAs<Controller>(
        600, [&](OutStream &out) { writeController(out, 600, stored); }, QVariant(42), kNumber);
    EXPECT_EQ(c->proxyControllerId(), 6);
}

TEST(ControllerStoredForm, ExtraFlagSetAboveItsCapacityIsADamagedStream)
{
    Stored stored;
    stored.extraFlagCount = 8000;
    EXPECT_NO_THROW(loadOld(780, stored));
    stored.extraFlagCount = 7999; // fewer stored flags: the rest stay clear
    EXPECT_EQ(loadOld(780, stored)->extraFlags().count(), 1u);
    stored.extraFlagCount = 8001;
    EXPECT_THROW(loadOld(780, stored), std::runtime_error);
}

TEST(ControllerStoredForm, WritesCurrentFormGoldenBytes)
{
    Controller c; // type 0: no settings block
    c.setUserObjectId(UserObjectId(1, QStringLiteral("A")));
    c.setSerialNumber(0, QStringLiteral("B"));
    c.setExtraFlag(9, true);
    c.setKinetSync(true);

    QByteArray flags(1000, '\0');
    flags[1] = '\x02'; // flag 9: bit 1 of byte 1
    const QByteArray expected = QByteArray("\x00\x6F"              // element 111
                                           "\x00"                  // type 0
                                           "\x00\x00\x02\x00"      // capacity 512
                                           "\x01\xB9"              // element 441
                                           "\x00\x00\x00\x01"      // number 1
                                           "\x00\x00\x00\x02\x00\x41" // name "A"
                                           "\x00\x08"              // element map
                                           "\x00\x00\x00\x01"      // one replication
                                           "\x00\x00\x00\x00"      // key 0
                                           "\x01\x97"              // element 407
                                           "\x00\x00\x00\x02\x00\x42" // serial number "B"
                                           "\x00\x00"              // VLAN tag 0
                                           "\x00\x00\x01\x82"      // resource mask
                                           "\x00\x00\x96\x00"      // baud 38400
                                           "\x08\x01\x00"          // data bits, stop bits, parity
                                           "\xFF\xFF\xFF\xFF",     // time triggers off
                                           54)
                                + QByteArray(24, '\0')          // eight inputs (type 0 never reset them)
                                + QByteArray("\x00\x18"         // element bitvector
                                             "\x00\x00\x1F\x40", // 8000 flags
                                             6)
                                + flags
                                + QByteArray("\x00"      // Art-Net broadcast
                                             "\x00"      // ArtPoll
                                             "\x00"      // ArtSync
                                             "\x01"      // KiNET sync
                                             "\x00\x00", // sACN sync address
                                             6);
    EXPECT_EQ(ArchiveRoundTrip::store(c).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    const auto loaded = ArchiveRoundTrip::restore(expected);
    EXPECT_EQ(ArchiveRoundTrip::store(*loaded), expected);

    // Cut at any field boundary or inside one: the load fails, never reads on.
    for (int cut : {1, 3, 20, 60, 100, int(expected.size()) - 1}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(ArchiveRoundTrip::restore(expected.left(cut)), std::runtime_error);
    }
}
