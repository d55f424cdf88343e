#include "components/lx_engine/appengine/UsageLookups.h"

#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/tests/appengine/UsageProjectTestDatabase.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

using namespace UsageTracker;
using ThirdPartyDevices::HardwareType;

namespace {

using Db = UsageProjectTestDatabase;

constexpr quint8 typeOf(char letter)
{
    return quint8(100 + (letter - 'd'));
}

const SerialEntry kNotFound{-1, -1};

} // namespace

// ---- Serial numbers ----

TEST(UsageLookups, SerialLookupsMatchTypeAlternativeAndCaseExactly)
{
    Db db;
    commitEdit([] {
        editRecord<ControllerUsage>()->serialIndex[NodeKey(quint8(3), QStringLiteral("ab12"))] = {4, 0};
        editRecord<ControllerUsage>()->serialIndex[NodeKey(quint8(5), QStringLiteral("halfway"))] = {6, -1};
        editRecord<RemoteDeviceUsage>()->serialIndex[NodeKey(quint8(3), QStringLiteral("ab12"))] = {7, 1};
        editRecord<ThirdPartyDeviceUsage>()->serialIndex[NodeKey(HardwareType(3), QStringLiteral("ab12"))] = {8, 0};
    });
    struct Row
    {
        const char *name;
        std::function<SerialEntry()> lookup;
        SerialEntry expected;
    };
    for (const Row &row : std::vector<Row>{
             {"controller", [] { return findControllerBySerial(3, QStringLiteral("ab12")); }, {4, 0}},
             {"controller, capitals", [] { return findControllerBySerial(3, QStringLiteral("AB12")); }, kNotFound},
             {"controller, other type", [] { return findControllerBySerial(4, QStringLiteral("ab12")); }, kNotFound},
             {"controller, empty serial", [] { return findControllerBySerial(3, QString()); }, kNotFound},
             {"remote device", [] { return findRemoteDeviceBySerial(3, QStringLiteral("ab12")); }, {7, 1}},
             {"other maker", [] { return findThirdPartyDeviceBySerial(HardwareType(3), QStringLiteral("ab12")); },
              {8, 0}},
             {"other maker, capitals",
              [] { return findThirdPartyDeviceBySerial(HardwareType(3), QStringLiteral("AB12")); }, kNotFound},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.lookup(), row.expected);
    }

    struct Known
    {
        const char *name;
        NodeKey key;
        bool expected;
    };
    for (const Known &row : std::vector<Known>{
             {"known", NodeKey(quint8(3), QStringLiteral("ab12")), true},
             {"capitals", NodeKey(quint8(3), QStringLiteral("AB12")), false},
             {"16-bit alternative, same code and serial", NodeKey(HardwareType(3), QStringLiteral("ab12")), false},
             {"type 0", NodeKey(quint8(0), QStringLiteral("ab12")), false},
             {"type 11", NodeKey(quint8(11), QStringLiteral("ab12")), false},
             {"replication unknown", NodeKey(quint8(5), QStringLiteral("halfway")), false},
             {"null key", NodeKey(), false},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isKnownController(row.key), row.expected);
    }
}

TEST(UsageLookups, WithoutRecordsLookupsFindNothing)
{
    UsageTestDatabase db(false);
    EXPECT_EQ(findControllerBySerial(3, QStringLiteral("ab12")), kNotFound);
    EXPECT_FALSE(isKnownController(NodeKey(quint8(3), QStringLiteral("ab12"))));
    EXPECT_EQ(findRemoteDeviceByNumber(101, 1), -1);
    EXPECT_FALSE(isKinetAddressUsed(1));
    EXPECT_EQ(findUniverse(1, UniverseAddress{UniverseKind::ArtNet, 1, 0}), -1);
    EXPECT_FALSE(isUniverseKeyUsed(1, UniverseAddress{UniverseKind::ArtNet, 1, 0}));
    EXPECT_EQ(nextObjectByUserNumber(2, -1), -1);
    EXPECT_EQ(findPixtureByUserNumber(1, 1), -1);
    EXPECT_EQ(findFixtureModel(1, QUuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)), -1);
    EXPECT_EQ(layoutItemArray(1), 4);
}

// ---- Device numbers and KiNET ----

TEST(UsageLookups, DeviceNumbersInContextAndCommitted)
{
    Db db;
    commitEdit([] {
        editRecord<RemoteDeviceUsage>()->deviceNumberIndex[{101, 2}] = 5;
        editRecord<ThirdPartyDeviceUsage>()->deviceNumberIndex[{3, 300}] = 6;
    });
    EXPECT_EQ(findRemoteDeviceByNumber(101, 2), 5);
    EXPECT_EQ(findRemoteDeviceByNumber(101, 3), -1);
    EXPECT_EQ(findRemoteDeviceByNumber(102, 2), -1);
    EXPECT_TRUE(isRemoteDeviceNumberUsed(101, 2));
    EXPECT_TRUE(isThirdPartyDeviceNumberUsed(3, 300));
    EXPECT_FALSE(isThirdPartyDeviceNumberUsed(3, 44)); // 300 is not its low byte

    Archive::Transaction transaction;
    editRecord<RemoteDeviceUsage>()->deviceNumberIndex[{101, 3}] = 7;
    EXPECT_EQ(findRemoteDeviceByNumber(101, 3), 7);
    EXPECT_FALSE(isRemoteDeviceNumberUsed(101, 3)); // committed only
}

TEST(UsageLookups, KinetSuppliesAndTheirUniverses)
{
    Db db;
    {
        Archive::Transaction transaction;
        const auto kinet = editRecord<KinetPowerSupplyUsage>();
        kinet->suppliesByNumber[12] = 1;
        kinet->suppliesByAddress[0x0A000001] = 1;
        kinet->suppliesByAddress[0] = 2; // never entered by the updates; still not "used"
        kinet->kinetUniverseIndex.insert(30, UniverseAddress{UniverseKind::Kinet, 1, 0});
        kinet->kinetUniverseIndex.insert(31, UniverseAddress{UniverseKind::Kinet, 1, 2});
        kinet->kinetUniverseIndex.insert(32, UniverseAddress{UniverseKind::Kinet, 2, 0});
        kinet->kinetUniverseIndex.insert(33, UniverseAddress{UniverseKind::Kinet, 3, 0});
        Db::add(1, Archive::ObjectPtr<KinetPowerSupply>::make())->setPortCount(3);
        Db::add(2, Archive::ObjectPtr<KinetPowerSupply>::make())->setPortCount(1);
        Db::add(3, Archive::ObjectPtr<KinetPowerSupply>::make())->setPortCount(0);
        transaction.commit();
    }
    EXPECT_EQ(findKinetPowerSupplyByNumber(12), 1);
    EXPECT_EQ(findKinetPowerSupplyByNumber(13), -1);
    EXPECT_EQ(findKinetPowerSupplyByAddress(0x0A000001), 1);
    EXPECT_TRUE(isKinetAddressUsed(0x0A000001));
    EXPECT_FALSE(isKinetAddressUsed(0));
    EXPECT_FALSE(isKinetAddressUsed(0x0A000002));

    EXPECT_EQ(kinetPortUniverse(1, 2), 31);
    EXPECT_EQ(kinetPortUniverse(1, 1), -1);
    EXPECT_EQ(kinetPortUniverse(-1, 0), -1);
    // Supply 3 has no port to look up; supply 4 does not exist.
    const UsageBitset universes = kinetPowerSupplyUniverses(bitsetWith({1, 2, 3, 4}));
    EXPECT_EQ(bitsOf(universes), (std::set<quint32>{30, 31, 32}));
    EXPECT_EQ(universes.size(), kUniverseBitsetSize);
}

// ---- Universes ----

TEST(UsageLookups, UniverseKeysByKind)
{
    Db db;
    commitEdit([] {
        const auto u = editRecord<UniverseUsage>();
        u->universesByAddress[{1, UniverseAddress{UniverseKind::ArtNet, 7, 0}}] = 40;
        UsageBitset numbers = makeBitset(UniverseUsage::kUniverseNumberBits);
        numbers.set(7);
        numbers.set(65534);
        u->usedUniverseNumbers[1][UniverseKind::ArtNet] = numbers;
        u->kind32UniverseByOwner[1] = 41;
        u->kind64Universes[9] = 42;
        u->kind512Universes[6] = 43;
        u->kind128Universes[9] = {44};
    });
    EXPECT_EQ(findUniverse(1, UniverseAddress{UniverseKind::ArtNet, 7, 0}), 40);
    // Only the low 16 bits of an Art-Net number count.
    EXPECT_EQ(findUniverse(1, UniverseAddress{UniverseKind::ArtNet, 0x10007, 3}), 40);
    EXPECT_EQ(findUniverse(2, UniverseAddress{UniverseKind::ArtNet, 7, 0}), -1);
    EXPECT_EQ(mappedUniverse(6), 43);
    EXPECT_EQ(mappedUniverse(7), -1);
    EXPECT_EQ(mappedUniverse(-1), -1);

    struct Row
    {
        const char *name;
        qint32 owner;
        UniverseAddress address;
        bool expected;
    };
    for (const Row &row : std::vector<Row>{
             {"Art-Net in use", 1, {UniverseKind::ArtNet, 7, 0}, true},
             {"Art-Net 65534", 1, {UniverseKind::ArtNet, 65534, 0}, true},
             {"Art-Net 0xFFFF", 1, {UniverseKind::ArtNet, 0xFFFF, 0}, false},
             {"Art-Net free", 1, {UniverseKind::ArtNet, 8, 0}, false},
             {"other owner", 2, {UniverseKind::ArtNet, 7, 0}, false},
             {"sACN, no set", 1, {UniverseKind::Sacn, 7, 0}, false},
             {"DVI by owner", 1, {UniverseKind::Dvi, 0, 0}, true},
             {"DVI, other owner", 2, {UniverseKind::Dvi, 0, 0}, false},
             {"Wuk DMX by device", 5, {UniverseKind::WukDmx, 9, 0}, true},
             {"DALI by interface", 5, {UniverseKind::Dali, 6, 0}, true},
             {"DALI, other interface", 5, {UniverseKind::Dali, 7, 0}, false},
             {"KiNET never", 1, {UniverseKind::Kinet, 1, 0}, false},
             {"Yox DMX never", 1, {UniverseKind::YoxDmx, 9, 0}, false},
             {"Yox SPI never", 1, {UniverseKind::YoxSdi, 9, 0}, false},
             {"no kind", 1, {UniverseKind::None, 7, 0}, false},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isUniverseKeyUsed(row.owner, row.address), row.expected);
    }
}

namespace {

// Devices: 1 's' (DALI interfaces 11, 12, 13, 14 on ports 0 to 3), 2 'm'
// with output protocol 1 (Yox SPI), 3 'm' with protocol 0 (Yox DMX), 4 'e'
// (Wuk DMX), 5 'd' (no universes). Universes 50 to 58 with owners below.
void addDevicesAndUniverses()
{
    Archive::Transaction transaction;
    const auto dali = Db::add(1, Archive::ObjectPtr<RemoteDevice>::make(RDKey{typeOf('s'), 1}));
    for (int port = 0; port < 4; ++port)
        dali->setDaliInterface(port, 11 + port);
    Db::add(2, Archive::ObjectPtr<RemoteDevice>::make(RDKey{typeOf('m'), 1}))->setProtocol(1);
    Db::add(3, Archive::ObjectPtr<RemoteDevice>::make(RDKey{typeOf('m'), 2}));
    Db::add(4, Archive::ObjectPtr<RemoteDevice>::make(RDKey{typeOf('e'), 1}));
    Db::add(5, Archive::ObjectPtr<RemoteDevice>::make(RDKey{typeOf('d'), 1}));
    const auto universe = [](qint32 id, qint32 owner) {
        Db::add(Archive::ObjectId(id), Archive::ObjectPtr<Universe>::make(owner, UniverseAddress{}));
    };
    universe(50, 7); // DALI port 1
    universe(51, 8); // DALI port 3
    universe(52, 9); // Yox SPI of device 2
    universe(53, 8); // Yox SPI of device 2
    universe(54, 7); // Yox DMX of device 3
    universe(55, 8); // Wuk DMX of device 4
    const auto u = editRecord<UniverseUsage>();
    u->kind512Universes[12] = 50;
    u->kind512Universes[14] = 51;
    u->kind256Universes[2] = {52, 53};
    u->kind128Universes[2] = {58}; // the DMX table is not the one device 2 reads
    u->kind128Universes[3] = {54};
    u->kind64Universes[4] = 55;
    transaction.commit();
}

} // namespace

TEST(UsageLookups, RemoteDeviceUniversesByDeviceType)
{
    Db db;
    addDevicesAndUniverses();
    struct Row
    {
        qint32 device;
        std::set<quint32> universes;
    };
    for (const Row &row : std::vector<Row>{
             {1, {50, 51}}, {2, {52, 53}}, {3, {54}}, {4, {55}}, {5, {}}, {6, {}}, {-1, {}}}) {
        SCOPED_TRACE(row.device);
        const UsageBitset bits = remoteDeviceUniverses(row.device);
        EXPECT_EQ(bitsOf(bits), row.universes);
        EXPECT_EQ(bits.size(), kUniverseBitsetSize);
        EXPECT_EQ(hasRemoteDeviceUniverse(row.device), !row.universes.empty());
    }
    EXPECT_EQ(bitsOf(universesOfRemoteDevices(bitsetWith({1, 4}))), (std::set<quint32>{50, 51, 55}));
    EXPECT_EQ(bitsOf(universesOfRemoteDeviceSet({2, 3})), (std::set<quint32>{52, 53, 54}));

    // The caller's set is never grown: universes past its end are skipped.
    UsageBitset small = makeBitset(52);
    addRemoteDeviceUniverses(1, small);
    addRemoteDeviceUniverses(2, small);
    EXPECT_EQ(small.size(), 52u);
    EXPECT_EQ(bitsOf(small), (std::set<quint32>{50, 51}));
}

TEST(UsageLookups, RemoteDeviceUniverseOwnership)
{
    Db db;
    addDevicesAndUniverses();
    struct Row
    {
        qint32 device, owner;
        bool expected;
    };
    for (const Row &row : std::vector<Row>{
             {1, 7, true},
             {1, 8, false}, // port 1's universe decides, not port 3's
             {2, 8, true},  // any Yox universe
             {2, 9, true},
             {2, 7, false},
             {3, 7, true},
             {4, 8, true},
             {4, 7, false},
             {5, 7, false},
             {6, 7, false},
         }) {
        SCOPED_TRACE(testing::Message() << row.device << " owner " << row.owner);
        EXPECT_EQ(isRemoteDeviceUniverseOwnedBy(row.device, row.owner), row.expected);
    }
}

// ---- User numbers ----

TEST(UsageLookups, StepsThroughUserNumbers)
{
    Db db;
    commitEdit([] {
        const auto fixtures = editRecord<FixtureUsage>();
        fixtures->fixtureNumberIndex.insert(10, 3);
        fixtures->fixtureNumberIndex.insert(11, 1);
        fixtures->fixtureNumberIndex.insert(12, 2);
        editRecord<SceneUsage>()->sceneNumberIndex.insert(4, 1);
    });
    EXPECT_EQ(fixtureByUserNumber(2), 12);
    EXPECT_EQ(fixtureByUserNumber(4), -1);
    struct Row
    {
        qint32 array, object, next, previous;
    };
    for (const Row &row : std::vector<Row>{
             {2, 11, 12, 10},
             {2, 10, 11, 12},  // wraps both ways
             {2, -1, 11, 10},  // from nothing: lowest and highest
             {48, 4, -1, -1},  // a single scene
             {50, 1, -1, -1},  // no stations
             {5, 11, -1, -1},  // groups have no index
         }) {
        SCOPED_TRACE(testing::Message() << row.array << "/" << row.object);
        EXPECT_EQ(nextObjectByUserNumber(row.array, row.object), row.next);
        EXPECT_EQ(previousObjectByUserNumber(row.array, row.object), row.previous);
    }
}

TEST(UsageLookups, PixturesByUserNumber)
{
    Db db;
    commitEdit([] {
        const auto pixtures = editRecord<PixtureUsage>();
        pixtures->pixtureNumberIndexes[3].insert(0, 5);
        pixtures->pixtureNumberIndexes[3].insert(1, 2);
        pixtures->pixtureNumberIndexes[3].insert(2, 9);
        pixtures->pixtureNumberIndexes[-1].insert(4, 1); // containers from 255 on
    });
    EXPECT_EQ(nextPixtureByUserNumber(packPixtureKey(0, 3)), 2);
    EXPECT_EQ(previousPixtureByUserNumber(packPixtureKey(0, 3)), 1);
    EXPECT_EQ(nextPixtureByUserNumber(packPixtureKey(2, 3)), 1);
    EXPECT_EQ(nextPixtureByUserNumber(packPixtureKey(0, 4)), -1); // no index for the container
    EXPECT_EQ(nextPixtureByUserNumber(packPixtureKey(-1, 3)), 1); // from nothing: lowest number

    EXPECT_EQ(findPixtureByUserNumber(9, 3), qint64(packPixtureKey(2, 3)));
    EXPECT_EQ(findPixtureByUserNumber(7, 3), -1);
    EXPECT_EQ(findPixtureByUserNumber(5, 4), -1);
    const qint64 far = findPixtureByUserNumber(1, 300);
    EXPECT_EQ(far, qint64(packPixtureKey(4, 300)));
    EXPECT_EQ(far & 0xFF, 255);
}

// ---- Other keys ----

TEST(UsageLookups, UuidModelRdmAndLayoutKeys)
{
    Db db;
    const QUuid recording(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    const QUuid module(2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    const QUuid modelA(3, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    const QUuid modelB(4, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    commitEdit([&] {
        editRecord<DmxRecordingUsage>()->recordingsByUuid[recording] = 3;
        editRecord<IoModuleUsage>()->modulesByUuid[module] = 4;
        const auto models = editRecord<FixtureModelUsage>();
        models->modelIndex.insert({100, modelA, 7, true, {}});
        models->modelIndex.insert({101, QUuid(), -1, true, {}}); // a key without a model
        models->modelIndex.insert({102, modelB, -1, true, {}});
        editRecord<FixtureUsage>()->rdmUidIndex[0x4C55000000AAull] = 9;
        editRecord<ControllerUsage>()->layoutOwners[5] = 1;
    });
    EXPECT_EQ(findDmxRecording(recording), 3);
    EXPECT_EQ(findDmxRecording(module), -1);
    EXPECT_EQ(findIoModule(module), 4);
    EXPECT_EQ(findIoModule(QUuid()), -1);

    EXPECT_EQ(fixtureModelByKeyNumber(100), 7);
    EXPECT_EQ(fixtureModelByKeyNumber(101), -1);
    EXPECT_EQ(fixtureModelByKeyNumber(103), -1);
    struct Row
    {
        const char *name;
        qint32 key;
        QUuid uuid;
        qint32 expected;
    };
    for (const Row &row : std::vector<Row>{
             {"by key", 100, modelB, 7},
             {"key names no model: by UUID", 101, modelA, 7},
             {"unknown key: by UUID", 999, modelA, 7},
             {"UUID recorded without a model", 999, modelB, -1},
             {"null UUID", 101, QUuid(), -1},
             {"unknown UUID", 999, module, -1},
         }) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(findFixtureModel(row.key, row.uuid), row.expected);
    }

    EXPECT_EQ(fixtureOfRdmUid(0x4C55000000AAull), 9);
    EXPECT_EQ(fixtureOfRdmUid(0x4C55000000ABull), -1);
    EXPECT_EQ(layoutItemArray(5), 98);
    EXPECT_EQ(layoutItemArray(6), 4);

    Archive::Transaction transaction;
    editRecord<DmxRecordingUsage>()->recordingsByUuid[module] = 5;
    EXPECT_EQ(findDmxRecording(module), -1); // committed only
}
