#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr quint32 kAddress = 0x0A000005; // 10.0.0.5
constexpr quint32 kMask = 0xFFFFFF00;

// A controller of `type` whose carried-over settings all hold non-default
// values, so that a value the type change loses or invents shows.
Controller controllerWithSettings(quint8 type)
{
    Controller c;
    c.setType(type);
    c.setNetwork2IpAlias(true);
    c.setNetwork2Dhcp(false);
    c.setNetwork2Address(kAddress);
    c.setNetwork2SubnetMask(kMask);
    c.setHeldTimeout(700);
    c.setRepeatInterval(250);
    c.setCheckInputsAtStartup(true);
    c.setInputsIndividually(true);
    c.setDmxInputSource(1);
    c.setDmxInputUniverse(12);
    c.setDmxRefreshRate(3);
    c.setDefaultVolume(40);
    c.setDviX(17);
    c.setAudioInputProcessing(1);
    c.setLeftAudioTimecodeBus(2);
    c.setRightAudioTimecodeBus(3);
    c.setVideoLayoutId(9);
    c.setDaliInterfaceId(4);
    c.setMirrorDmx1OnDmx2(true);
    c.setInputType(0, 7);
    c.setSerialNumber(0, QStringLiteral("S0"));
    c.setSerialNumber(2, QStringLiteral("S2"));
    c.setVlanTag(0, 100);
    c.setVlanTag(2, 200);
    return c;
}

} // namespace

TEST(Controller, NewControllerDefaults)
{
    const Controller c;
    EXPECT_EQ(c.typeId(), 111);
    EXPECT_EQ(c.controllerType(), 0);
    EXPECT_EQ(c.capacity(), 512u);
    EXPECT_EQ(c.number(), 0u);
    EXPECT_TRUE(c.replications().empty());
    EXPECT_EQ(c.resourceTypeMask(), 0x182u);
    EXPECT_EQ(c.serialPortSettings(0), (Controller::SerialPortSettings{1, 38400, 8, 1, 0}));
    EXPECT_EQ(c.timeTriggersAtStartup(), 0xFFFFFFFFu);
    EXPECT_TRUE(c.extraFlags().none());
    EXPECT_FALSE(c.artNetBroadcast() || c.artPoll() || c.artSync() || c.kinetSync());
    EXPECT_EQ(c.sacnSyncAddress(), 0);
    // Typed getters of a controller without a type give the neutral values.
    EXPECT_EQ(c.dmxRefreshRate(), 255);
    EXPECT_EQ(c.proxyControllerId(), -1);
    EXPECT_EQ(c.daliInterfaceId(), -1);
    EXPECT_EQ(c.dviMultiplier(), 1);
    EXPECT_FALSE(c.hasDmxPort());
}

// What each change of type keeps, starting from a controller whose shared
// settings are all set. "carried" columns hold the values the new block must
// show; the other settings must be the new family's defaults.
TEST(Controller, SetTypeCarriesOverExactlyTheSharedSettings)
{
    struct Row
    {
        const char *name;
        quint8 from;
        quint8 to;
        bool alias;          // network2IpAlias after
        bool dhcp;           // network2Dhcp after
        quint32 address;     // network2Address after
        quint16 heldTimeout; // after
        bool checkInputs;    // after
        quint8 dmxInputSource;
        quint16 dmxInputUniverse;
        quint32 capacity;
        bool inputsReset; // all eight inputs (2, 0, 50)
        quint16 vlanTag0; // replication 0's tag read as type 3 would
    };
    const Row rows[] = {
        {"A to B: static Network 2 carried", 1, 2, false, false, kAddress, 0, false, 1, 12, 10240, false, 0},
        {"A to C: serial DMX input dropped", 1, 3, true, false, kAddress, 700, true, 0, 0xFFFF, 512, false, 100},
        {"A to D: inputs and capacity kept", 1, 4, false, false, kAddress, 0, false, 1, 12, 1024, false, 0},
        {"A to E (7)", 1, 7, true, false, kAddress, 700, true, 0, 0, 512, false, 100},
        {"B to A: DHCP off means static", 2, 1, true, false, kAddress, 0, false, 1, 12, 1024, true, 0},
        {"C to A", 3, 1, true, false, kAddress, 700, true, 1, 12, 1024, false, 100},
        {"D to A: neither Network 2 nor DMX input carried", 4, 1, false, false, 0, 0, false, 0, 0xFFFF, 1024, true, 0},
        {"E (10, no input timing) to C", 10, 3, true, false, kAddress, 0, false, 0, 0xFFFF, 512, false, 100},
        {"none to A", 0, 1, false, false, 0, 0, false, 0, 0xFFFF, 1024, true, 0},
        {"A to touch station 6", 1, 6, false, false, 0, 0, false, 0, 0, 1024, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Controller c = controllerWithSettings(row.from);
        c.setType(row.to);
        EXPECT_EQ(c.controllerType(), row.to);
        EXPECT_EQ(c.network2IpAlias(), row.alias);
        EXPECT_EQ(c.network2Dhcp(), row.dhcp);
        EXPECT_EQ(c.network2Address(), row.address);
        EXPECT_EQ(c.network2SubnetMask(), row.address ? kMask : 0u);
        EXPECT_EQ(c.heldTimeout(), row.heldTimeout);
        EXPECT_EQ(c.checkInputsAtStartup(), row.checkInputs);
        EXPECT_EQ(c.dmxInputSource(), row.dmxInputSource);
        EXPECT_EQ(c.dmxInputUniverse(), row.dmxInputUniverse);
        EXPECT_EQ(c.capacity(), row.capacity);
        const bool reset = std::all_of(c.inputs().begin(), c.inputs().end(), [](const auto &input) {
            return input == Controller::InputSettings{2, 0, 50};
        });
        EXPECT_EQ(reset, row.inputsReset);
        // Settings that are never carried start from the new family's defaults.
        if (Controller::familyOf(row.to) != Controller::Family::None)
            EXPECT_EQ(c.dmxRefreshRate(), 1);
        EXPECT_EQ(c.daliInterfaceId(), -1);
        EXPECT_EQ(c.videoLayoutId(), -1);
        EXPECT_EQ(c.replications().at(0).vlanTag, row.vlanTag0);
        EXPECT_EQ(c.serialNumber(2), QStringLiteral("S2")); // serial numbers never change with the type
    }
}

TEST(Controller, SetTypeWithinOneFamilyKeepsTheBlock)
{
    Controller video = controllerWithSettings(4);
    video.setCapacity(512000);
    const Controller::TypeSettings before = video.typeSettings();
    video.setType(5);
    EXPECT_EQ(video.typeSettings(), before);
    EXPECT_EQ(video.capacity(), 512000u);
    video.setType(4); // 5 to 4: the audio input goes
    EXPECT_EQ(video.audioInputProcessing(), 0);
    EXPECT_EQ(video.leftAudioTimecodeBus(), 0);
    EXPECT_EQ(video.rightAudioTimecodeBus(), 0);
    EXPECT_EQ(video.defaultVolume(), 40);
    EXPECT_EQ(video.dviX(), 17);
    EXPECT_EQ(video.videoLayoutId(), 9);

    Controller seven = controllerWithSettings(7);
    const Controller::TypeSettings sevenBefore = seven.typeSettings();
    seven.setType(10);
    EXPECT_EQ(seven.typeSettings(), sevenBefore);

    Controller same = controllerWithSettings(2);
    const Controller::TypeSettings sameBefore = same.typeSettings();
    same.setCapacity(2048);
    same.setType(2); // unchanged type: nothing happens
    EXPECT_EQ(same.typeSettings(), sameBefore);
    EXPECT_EQ(same.capacity(), 2048u);
}

TEST(Controller, NetworkTwoFromTypeOneToTypeTwo)
{
    Controller withAlias;
    withAlias.setType(1);
    withAlias.setNetwork2IpAlias(true);
    withAlias.setNetwork2Address(kAddress);
    withAlias.setType(2);
    EXPECT_FALSE(withAlias.network2Dhcp());
    EXPECT_EQ(withAlias.network2Address(), kAddress);

    Controller withoutAlias;
    withoutAlias.setType(1);
    withoutAlias.setNetwork2Address(kAddress);
    withoutAlias.setType(2);
    EXPECT_TRUE(withoutAlias.network2Dhcp());
    EXPECT_EQ(withoutAlias.network2Address(), 0u);
}

TEST(Controller, VlanTagsAndInputsFollowTheType)
{
    Controller toB = controllerWithSettings(3);
    toB.setType(2);
    for (const auto &[key, entry] : toB.replications())
        EXPECT_EQ(entry.vlanTag, 0) << key;

    Controller toE = controllerWithSettings(3);
    toE.setType(7);
    EXPECT_EQ(toE.vlanTag(0), 100);
    EXPECT_EQ(toE.vlanTag(2), 200);

    Controller b;
    b.setType(2);
    b.setVlanTag(0, 5); // no VLAN on type 2
    EXPECT_EQ(b.vlanTag(0), 0);

    Controller seven;
    seven.setType(7);
    seven.setInputType(2, 9);
    EXPECT_EQ(seven.inputs()[2].inputType, 2);
    seven.setInputType(1, 9);
    EXPECT_EQ(seven.inputs()[1].inputType, 9);
    seven.setType(10);
    seven.setInputType(2, 9);
    seven.setInputThresholds(7, 11, 12);
    seven.setInputThresholds(8, 13, 14); // out of range
    EXPECT_EQ(seven.inputs()[2].inputType, 9);
    EXPECT_EQ(seven.inputs()[7], (Controller::InputSettings{2, 11, 12}));
}

TEST(Controller, TypedSettersIgnoreTypesWithoutTheField)
{
    Controller b;
    b.setType(2);
    b.setProxyControllerId(3);
    b.setSerialMode(4);
    b.setDaliInterfaceId(2);
    b.setNetwork2IpAlias(true);
    b.setVideoLayoutId(5);
    EXPECT_EQ(b.proxyControllerId(), -1);
    EXPECT_EQ(b.serialMode(), 0u);
    EXPECT_EQ(b.daliInterfaceId(), -1);
    EXPECT_FALSE(b.network2IpAlias());
    EXPECT_EQ(b.videoLayoutId(), -1);
    EXPECT_EQ(b.typeSettings(), [] {
        Controller fresh;
        fresh.setType(2);
        return fresh.typeSettings();
    }());

    Controller ten;
    ten.setType(10);
    ten.setHeldTimeout(5); // type 7 only
    ten.setDaliInterfaceId(5);
    EXPECT_EQ(ten.heldTimeout(), 0);
    EXPECT_EQ(ten.daliInterfaceId(), -1);
}

TEST(Controller, MirrorDmxOnTypeOneOnlyAt512Channels)
{
    Controller a;
    a.setType(1); // 1024 channels
    a.setMirrorDmx1OnDmx2(true);
    EXPECT_FALSE(a.mirrorDmx1OnDmx2());
    a.setCapacity(512);
    EXPECT_TRUE(a.mirrorDmx1OnDmx2());
    a.setCapacity(1024);
    EXPECT_FALSE(a.mirrorDmx1OnDmx2());

    Controller e;
    e.setType(7);
    e.setCapacity(2048);
    e.setMirrorDmx1OnDmx2(true);
    EXPECT_TRUE(e.mirrorDmx1OnDmx2());
}

TEST(Controller, CanChangeTypeTo)
{
    const struct
    {
        quint8 from;
        quint8 to;
        bool allowed;
    } rows[] = {
        {0, 5, true}, {1, 0, false}, {1, 2, true}, {2, 4, false}, {3, 5, false}, {3, 7, true}, {4, 5, true},
        {5, 1, false}, {7, 10, true}, {7, 1, false}, {10, 7, false}, {6, 1, false}, {200, 1, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << int(row.from) << " to " << int(row.to));
        Controller c;
        c.setType(row.from);
        EXPECT_EQ(c.canChangeTypeTo(row.to), row.allowed);
    }
}

TEST(Controller, ReplicationMap)
{
    Controller c;
    c.setType(1);
    EXPECT_EQ(c.serialNumber(4), QString());
    c.setSerialNumber(4, QStringLiteral("D4"));
    c.setSerialNumber(0, QStringLiteral("D0"));
    c.setVlanTag(9, 33); // creates entry 9
    EXPECT_EQ(c.serialNumbers(),
              (std::map<quint32, QString>{{0, QStringLiteral("D0")}, {4, QStringLiteral("D4")}, {9, QString()}}));

    c.assignSerialNumbers({{4, QStringLiteral("N4")}, {7, QStringLiteral("N7")}});
    EXPECT_EQ(c.serialNumbers(), (std::map<quint32, QString>{{0, QString()}, {4, QStringLiteral("N4")}, {9, QString()}}));
    EXPECT_EQ(c.vlanTag(9), 33);

    c.setSerialNumber(0, QStringLiteral("D0"));
    c.removeReplication(0);
    c.removeReplication(4);
    EXPECT_EQ(c.serialNumbers(), (std::map<quint32, QString>{{0, QString()}, {9, QString()}}));

    c.resetReplications();
    ASSERT_EQ(c.replications().size(), 1u);
    EXPECT_EQ(c.replications().at(0), Controller::ReplicationEntry{});
}

TEST(Controller, ClassFunctions)
{
    EXPECT_EQ(Controller::extraFlagLimit(512), 2);
    EXPECT_EQ(Controller::extraFlagLimit(1000), 2);
    EXPECT_EQ(Controller::extraFlagLimit(51200), 200);
    EXPECT_EQ(Controller::extraFlagLimit(0xFFFFFFFF), 200);
    EXPECT_EQ(Controller::extraFlagLimit(0), 0);
    EXPECT_EQ(Controller::maxDaliInterfaces(1, 1024), 32);
    EXPECT_EQ(Controller::maxDaliInterfaces(1, 2048), 64);
    EXPECT_EQ(Controller::maxDaliInterfaces(1, 4096), 16);
    EXPECT_EQ(Controller::maxDaliInterfaces(3, 512), 16);
    EXPECT_EQ(Controller::maxDaliInterfaces(5, 0), 100);
    EXPECT_EQ(Controller::maxDaliInterfaces(7, 512), 0);
    EXPECT_EQ(Controller::maxRemoteDevices(3), 64);
    EXPECT_EQ(Controller::maxRemoteDevices(4), 100);
    EXPECT_EQ(Controller::maxRemoteDevices(7), 0);
    EXPECT_EQ(Controller::defaultCapacity(2), 10240u);
    EXPECT_EQ(Controller::defaultCapacity(5), 256000u);
    EXPECT_EQ(Controller::defaultCapacity(7), 0u);
    EXPECT_EQ(Controller::maxCapacity(1), 2048u);
    EXPECT_EQ(Controller::maxCapacity(2), 51200u);
    EXPECT_EQ(Controller::maxCapacity(4), 768000u);
    EXPECT_EQ(Controller::maxCapacity(5), 1536000u);
    EXPECT_EQ(Controller::maxCapacity(9), 0u);
    EXPECT_EQ(Controller::capacityChoices(5).size(), 7);
    EXPECT_TRUE(Controller::capacityChoices(1).isEmpty());
    EXPECT_EQ(&Controller::capacityChoices(2), &Controller::capacityChoices(2)); // built once
}

TEST(Controller, EveryFamilyRoundTripsInBinaryTextAndClone)
{
    QTemporaryDir folder;
    for (quint8 type : {0, 1, 2, 3, 4, 5, 6, 7, 10, 42}) {
        SCOPED_TRACE(int(type));
        Controller c = controllerWithSettings(type);
        c.setUserObjectId(UserObjectId(8, QStringLiteral("Roof")));
        c.setResourceTypeMask(0xABCD);
        c.setSerialPortSettings(0, {1, 9600, 7, 2, 3});
        c.setSerialPortSettings(1, {1, 115200, 8, 1, 2});
        c.setTimeTriggersAtStartup(3600);
        c.setInputThresholds(5, 10, 20);
        c.setExtraFlag(0, true);
        c.setExtraFlag(7999, true);
        c.setArtNetBroadcast(true);
        c.setArtSync(true);
        c.setSacnSyncAddress(63999);
        c.setScreenBrightness(77);
        c.setInterfaceConfigurationId(6);
        c.setProxyControllerId(2);
        c.setSerialMode(4);
        c.setDviPixelMatrixId(3);
        c.setScaleVideoInput(true);
        c.setVideoInputSize(1280, 720);
        c.setObjectId(12);
        const QByteArray bytes = ArchiveRoundTrip::store(c);

        const auto binary = ArchiveRoundTrip::restore(bytes);
        EXPECT_EQ(ArchiveRoundTrip::store(*binary), bytes);
        const auto &loaded = dynamic_cast<const Controller &>(*binary);
        EXPECT_EQ(loaded.extraFlags(), c.extraFlags());
        EXPECT_EQ(loaded.replications(), c.replications());
        EXPECT_EQ(loaded.inputs(), c.inputs());

        const QString path = folder.filePath(QStringLiteral("controller%1.txt").arg(type));
        ArchiveRoundTrip::storeText(c, path);
        EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes);

        const auto copy = c.clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(ArchiveRoundTrip::store(*copy), bytes);
    }
}

namespace {

// A database holding only the controller array.
class ControllerDatabase : public ::testing::Test
{
protected:
    ControllerDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 2> table{{
            {Controller::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("controller"), 8},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~ControllerDatabase() override { Archive::closeDatabase(m_db); }

    Archive::ObjectId add(quint8 type, quint32 number, const QString &name)
    {
        Archive::Transaction transaction(m_db);
        auto controller = Archive::ObjectPtr<Controller>::make();
        controller->setType(type);
        controller->setUserObjectId(UserObjectId(number, name));
        Archive::ObjectId id = Archive::kNoObject;
        Archive::createObject(Controller::kArrayId, id, controller, m_db);
        transaction.commit();
        return id;
    }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(ControllerDatabase, DisplayName)
{
    const Archive::ObjectId unnamed = add(1, 3, QString());
    const Archive::ObjectId named = add(3, 9, QStringLiteral("Lobby"));
    bool unnamedOut = false;
    EXPECT_EQ(Controller::controllerDisplayName(unnamed, true, Controller::kNoTypeText, &unnamedOut, m_db),
              QStringLiteral("3: Controller 3"));
    EXPECT_TRUE(unnamedOut);
    EXPECT_EQ(Controller::controllerDisplayName(named, false, 0, &unnamedOut, m_db),
              QStringLiteral("Lobby (") + deviceTypeName(3, 0, false) + QLatin1Char(')'));
    EXPECT_FALSE(unnamedOut);
    EXPECT_EQ(Controller::controllerDisplayName(named, true, Controller::kNoTypeText, nullptr, m_db),
              QStringLiteral("9: Lobby"));
    EXPECT_EQ(Controller::controllerDisplayName(Archive::kNoObject, true, 0, nullptr, m_db), QString());
    EXPECT_EQ(Controller::controllerDisplayName(7, true, 0, nullptr, m_db), QString());
}

TEST_F(ControllerDatabase, ProjectHasVideoController)
{
    EXPECT_FALSE(Controller::projectHasVideoController(m_db));
    add(1, 1, QString());
    add(7, 2, QString());
    EXPECT_FALSE(Controller::projectHasVideoController(m_db));
    add(5, 3, QString());
    EXPECT_TRUE(Controller::projectHasVideoController(m_db));
}

// The records the controller's stored forms carry are named for the text
// stream but made only by their owner.
TEST(Controller, RecordCodesAreRegisteredUnderTheirOwnersNames)
{
    const struct
    {
        int code;
        const char *name;
    } rows[] = {
        {407, "Controller"},
        {441, "UserObjectId"},
        {258, "LegacyStreamedData"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        EXPECT_THROW(Archive::makeObject(row.code), std::runtime_error);
    }
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("Controller")), 111); // the class, not its record
    EXPECT_EQ(Archive::typeNameOf(710), QStringLiteral("EdmxPassThroughBus"));
    EXPECT_EQ(Archive::makeObject(710)->typeId(), 710);
}
