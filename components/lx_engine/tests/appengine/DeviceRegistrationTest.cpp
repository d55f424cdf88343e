#include "components/lx_engine/appengine/DeviceRegistration.h"

#include "UsageProjectDatabase.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/PixtureGroup.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"

#include <map>

using namespace UsageTracker;

namespace {

using Counts = std::map<qint32, qint32>;

// Every record registration touches, as committed.
struct Snapshot
{
    RemoteDeviceUsage remoteDevices;
    ThirdPartyDeviceUsage thirdParty;
    UniverseUsage universes;
    KinetPowerSupplyUsage kinet;
    PixtureUsage pixtures;
    PixtureGroupUsage pixtureGroups;
    FixtureModelUsage models;
    DaliInterfaceUsage dali;
    GuiFeatureUsage features;
};

class DeviceRegistration : public UsageProjectDatabase
{
protected:
    Snapshot snapshot()
    {
        return {committed<RemoteDeviceUsage>(), committed<ThirdPartyDeviceUsage>(), committed<UniverseUsage>(),
                committed<KinetPowerSupplyUsage>(), committed<PixtureUsage>(), committed<PixtureGroupUsage>(),
                committed<FixtureModelUsage>(), committed<DaliInterfaceUsage>(), committed<GuiFeatureUsage>()};
    }

    // Each record equal, one by one, so a failure names the record.
    static void expectEqual(const Snapshot &a, const Snapshot &b)
    {
        EXPECT_TRUE(a.remoteDevices == b.remoteDevices);
        EXPECT_TRUE(a.thirdParty == b.thirdParty);
        EXPECT_TRUE(a.universes == b.universes);
        EXPECT_TRUE(a.kinet == b.kinet);
        EXPECT_TRUE(a.pixtures == b.pixtures);
        EXPECT_TRUE(a.pixtureGroups == b.pixtureGroups);
        EXPECT_TRUE(a.models == b.models);
        EXPECT_TRUE(a.dali == b.dali);
        EXPECT_TRUE(a.features == b.features);
    }

    // add in one transaction, remove in the next: the records return to
    // what they were.
    template <class Add, class Remove>
    void expectSymmetric(Add &&addStep, Remove &&removeStep)
    {
        const Snapshot before = snapshot();
        edit(addStep);
        edit(removeStep);
        expectEqual(before, snapshot());
    }

    static RemoteDevice remoteDevice(quint8 type, quint8 number, qint32 controller)
    {
        RemoteDevice device(RDKey{type, number});
        device.setController(controller);
        return device;
    }

    static Universe universe(qint32 owner, quint16 kind, quint32 number, quint16 port = 0)
    {
        UniverseAddress address;
        address.kind = kind;
        address.number = number;
        address.port = port;
        return Universe(owner, address);
    }

    static Counts users() { return committed<GuiFeatureUsage>().featureUsers.counts(); }
    static Counts enablers() { return committed<GuiFeatureUsage>().featureEnablers.counts(); }

    // Owner sets keep a controller's key once made; make it before a
    // symmetric check so that it is there before and after.
    static void makeControllerKey(qint32 controller)
    {
        edit([=] { (void)editRecord<RemoteDeviceUsage>()->devicesByController[controller]; });
    }
};

} // namespace

// ---- Remote devices ----

TEST_F(DeviceRegistration, RemoteDeviceCountsByType)
{
    struct Case
    {
        quint8 type;
        Counts enablers;
        Counts users;
    };
    const std::vector<Case> cases{
        {101, {{4, 1}, {9, 1}, {10, 1}, {17, 1}}, {}},
        {104, {{16, 1}, {17, 1}}, {}},
        {105, {{11, 1}, {12, 1}, {13, 1}, {17, 1}}, {}},
        {106, {{17, 1}}, {{5, 1}}},
        {108, {{17, 1}}, {}},
        {110, {{17, 1}}, {{36, 1}}},
        {117, {{17, 1}}, {{8, 1}}},
        {254, {{17, 1}}, {}}, // unknown type: only the common steps
    };
    makeControllerKey(2);
    qint32 id = 1;
    for (const Case &item : cases) {
        SCOPED_TRACE(int(item.type));
        RemoteDevice device = remoteDevice(item.type, 3, 2);
        device.setSerialNumber(QStringLiteral("S%1").arg(item.type), 0);
        device = add(device, id++);
        const Snapshot before = snapshot();
        edit([&] { addRemoteDevice(device); });
        EXPECT_EQ(enablers(), item.enablers);
        EXPECT_EQ(users(), item.users);
        const RemoteDeviceUsage usage = committed<RemoteDeviceUsage>();
        EXPECT_EQ(usage.deviceNumberIndex.at({item.type, 3}), device.objectId());
        EXPECT_TRUE(usage.devicesByController.at(2).contains(quint32(device.objectId())));
        EXPECT_EQ(usage.serialIndex.size(), 1u);
        edit([&] { removeRemoteDevice(device); });
        expectEqual(before, snapshot());
    }
}

TEST_F(DeviceRegistration, DaliGatewayAssignsItsPortsInterfaces)
{
    RemoteDevice device = remoteDevice(115, 1, 4);
    const std::array<qint32, 4> interfaces{-1, 7, -1, 9};
    for (int port = 0; port < 4; ++port)
        device.setDaliInterface(port, interfaces[port]);
    device = add(device, 6);
    makeControllerKey(4);

    const Snapshot before = snapshot();
    edit([&] { addRemoteDevice(device); });
    const DaliInterfaceUsage dali = committed<DaliInterfaceUsage>();
    EXPECT_EQ(dali.interfaceAssignments.size(), 2u);
    EXPECT_EQ(dali.interfaceAssignments.at(7).part, 1);
    EXPECT_EQ(dali.interfaceAssignments.at(9).part, 3);
    EXPECT_EQ(dali.daliInterfacesPerController.at(4), 2);
    edit([&] { removeRemoteDevice(device); });
    EXPECT_FALSE(committed<DaliInterfaceUsage>().daliInterfacesPerController.contains(4));
    expectEqual(before, snapshot());
}

TEST_F(DeviceRegistration, TouchDevicesEnterSettingAndConfiguration)
{
    RemoteDevice panel = remoteDevice(112, 1, 2);
    panel.setPanelObject(40);
    panel = add(panel, 1);
    RemoteDevice station = remoteDevice(116, 1, 2);
    station.setInterfaceConfiguration(8);
    station = add(station, 2);
    makeControllerKey(2);

    expectSymmetric(
        [&] {
            addRemoteDevice(panel);
            addRemoteDevice(station);
            const auto pending = record<RemoteDeviceUsage>();
            EXPECT_EQ(pending->devicesBySetting.at(40), 1);
            EXPECT_EQ(pending->touchDevicesByInterface.at(8), (ObjectNumberSet{2}));
        },
        [&] {
            removeRemoteDevice(station);
            removeRemoteDevice(panel);
        });
}

// The last device of a controller leaves the controller's key, empty.
TEST_F(DeviceRegistration, LastDeviceKeepsControllerKey)
{
    const RemoteDevice device = add(remoteDevice(108, 1, 5), 1);
    edit([&] { addRemoteDevice(device); });
    edit([&] { removeRemoteDevice(device); });
    const RemoteDeviceUsage usage = committed<RemoteDeviceUsage>();
    ASSERT_TRUE(usage.devicesByController.contains(5));
    EXPECT_TRUE(usage.devicesByController.at(5).empty());
}

// Two devices with one key (a damaged project): removing the one the index
// does not name keeps the other's entry, and its serial stays its own.
TEST_F(DeviceRegistration, RemovalKeepsEntriesOfAnotherDevice)
{
    RemoteDevice first = remoteDevice(108, 1, 2);
    first.setSerialNumber(QStringLiteral("AB"), 0);
    first = add(first, 1);
    RemoteDevice second = remoteDevice(108, 1, 2);
    second.setSerialNumber(QStringLiteral("AB"), 0);
    second = add(second, 2);
    edit([&] {
        addRemoteDevice(second);
        addRemoteDevice(first); // set: the index names the last one
    });
    edit([&] { removeRemoteDevice(second); });
    const RemoteDeviceUsage usage = committed<RemoteDeviceUsage>();
    EXPECT_EQ(usage.deviceNumberIndex.at({108, 1}), 1);
    EXPECT_EQ(enablers(), (Counts{{17, 1}}));
}

// ---- Other makers' devices ----

TEST_F(DeviceRegistration, ThirdPartyDevice)
{
    for (const auto type : {ThirdPartyDevices::HardwareType::ADVATEK_T8S_MK3, ThirdPartyDevices::HardwareType::UNKNOWN}) {
        SCOPED_TRACE(int(type));
        ThirdPartyDevice device(ThirdPartyDeviceKey{type, 4});
        device.setControllerId(3);
        device.setSerialNumber(QStringLiteral("00:11"), 0);
        device.setSerialNumber(QString(), 1);
        device = add(device, type == ThirdPartyDevices::HardwareType::UNKNOWN ? 9 : 10);
        const qint32 id = device.objectId();
        expectSymmetric(
            [&] {
                addThirdPartyDevice(device);
                const auto pending = record<ThirdPartyDeviceUsage>();
                EXPECT_EQ(pending->deviceNumberIndex.at({quint16(type), 4}), id);
                EXPECT_EQ(pending->serialIndex.size(), 1u);
                const auto features = record<GuiFeatureUsage>();
                EXPECT_EQ(features->featureEnablers.count(51), type == ThirdPartyDevices::HardwareType::UNKNOWN ? 0 : 1);
            },
            [&] {
                removeThirdPartyDevice(device);
                // The controller key stays; drop it to compare with before.
                editRecord<ThirdPartyDeviceUsage>()->devicesByController.erase(3);
            });
    }
}

// ---- Universes ----

TEST_F(DeviceRegistration, UniverseOfEveryKindIsSymmetric)
{
    struct Case
    {
        quint16 kind;
        Counts users;
    };
    const std::vector<Case> cases{{1, {}},         {2, {{0, 1}}},  {4, {{1, 1}}},   {8, {{2, 1}}},
                                  {16, {{3, 1}}},  {32, {{24, 1}}}, {64, {{4, 1}}}, {128, {{36, 1}}},
                                  {256, {{36, 1}}}, {512, {}},     {1024, {}}};
    qint32 id = 1;
    for (const Case &item : cases) {
        SCOPED_TRACE(item.kind);
        Universe u = universe(3, item.kind, 0x10007, 2);
        u.setUnicastAddresses({0, 0x0A000001});
        u = add(u, id++);
        expectSymmetric(
            [&] {
                addUniverse(u);
                EXPECT_EQ(record<GuiFeatureUsage>()->featureUsers.counts(), item.users);
                EXPECT_EQ(record<UniverseUsage>()->universesByUnicastAddress.size(), 1u);
            },
            [&] { removeUniverse(u); });
    }
}

TEST_F(DeviceRegistration, DmxUniverseTakesItsNumberBit)
{
    const Universe dmx = add(universe(3, 1, 0x20005), 1);
    edit([&] { addUniverse(dmx); });
    const UniverseUsage usage = committed<UniverseUsage>();
    const UsageBitset &bits = usage.usedUniverseNumbers.at(3).at(1);
    EXPECT_EQ(bits.size(), UniverseUsage::kUniverseNumberBits);
    EXPECT_EQ(bits.count(), 1u);
    EXPECT_TRUE(bits.test(5)); // low 16 bits of the number
    EXPECT_TRUE(users().empty());
}

// Number 65535 lies one past the fixed set: refused, nothing written.
TEST_F(DeviceRegistration, UniverseNumberBeyondSetIsRefused)
{
    const Universe last = add(universe(3, 16, 65535), 1);
    edit([&] { addUniverse(last); });
    const UniverseUsage usage = committed<UniverseUsage>();
    EXPECT_EQ(usage.usedUniverseNumbers.at(3).at(16).size(), UniverseUsage::kUniverseNumberBits);
    EXPECT_TRUE(usage.usedUniverseNumbers.at(3).at(16).none());
    EXPECT_EQ(users(), (Counts{{3, 1}}));
}

TEST_F(DeviceRegistration, LastUniverseOfOwnerErasesOwnerKey)
{
    const Universe a = add(universe(3, 4, 1), 1);
    const Universe b = add(universe(3, 4, 2), 2);
    edit([&] {
        addUniverse(a);
        addUniverse(b);
    });
    edit([&] { removeUniverse(a); });
    EXPECT_EQ(committed<UniverseUsage>().universesByOwner.at(3), (ObjectNumberSet{2}));
    edit([&] { removeUniverse(b); });
    EXPECT_FALSE(committed<UniverseUsage>().universesByOwner.contains(3));
}

// Duplicates keep the survivor's entries: the unicast address stays with the
// first universe, and a shared universe number stays in use.
TEST_F(DeviceRegistration, DuplicateUniversesKeepSurvivorEntries)
{
    Universe first = universe(3, 4, 7);
    first.setUnicastAddresses({0x0A000001});
    first = add(first, 1);
    Universe second = universe(3, 4, 7);
    second.setUnicastAddresses({0x0A000001});
    second = add(second, 2);
    edit([&] {
        addUniverse(first);
        addUniverse(second);
    });
    EXPECT_EQ(committed<UniverseUsage>().universesByUnicastAddress.at(0x0A000001), 1);

    edit([&] { removeUniverse(second); });
    UniverseUsage usage = committed<UniverseUsage>();
    EXPECT_EQ(usage.universesByUnicastAddress.at(0x0A000001), 1);
    EXPECT_TRUE(usage.usedUniverseNumbers.at(3).at(4).test(7));
    EXPECT_EQ(users(), (Counts{{1, 1}}));

    edit([&] { removeUniverse(first); });
    usage = committed<UniverseUsage>();
    EXPECT_TRUE(usage.universesByUnicastAddress.empty());
    EXPECT_TRUE(usage.usedUniverseNumbers.empty());
}

// ---- Pixtures ----

namespace {

PixtureContainer containerWith(const std::vector<std::pair<quint32, quint32>> &indexAndNumber, qint16 model)
{
    PixtureContainer container;
    for (const auto &[index, number] : indexAndNumber) {
        Pixture pixture;
        pixture.setNumber(number);
        pixture.setFixtureModel(model);
        container.slots().insert(qint32(index), pixture, nullptr);
    }
    return container;
}

} // namespace

TEST_F(DeviceRegistration, PixtureContainerRegistration)
{
    for (const qint32 id : {3, 254, 300}) {
        SCOPED_TRACE(id);
        const PixtureContainer container = add(containerWith({{0, 10}, {5, 11}}, 2), id);
        const qint32 owner = id >= 255 ? -1 : id;
        expectSymmetric(
            [&] {
                addPixtureContainer(container);
                const auto pixtures = record<PixtureUsage>();
                EXPECT_EQ(pixtures->pixtureNumbersByContainer.at(id).size(),
                          qint32(PixtureUsage::kContainerPoolCapacity));
                const TwoWayNumberIndex &index = pixtures->pixtureNumberIndexes.at(owner);
                EXPECT_EQ(*index.findFirst(11), 5);
                EXPECT_FALSE(editableNumberPool(kPixtureArray, owner)->isFree(10));
                const auto models = record<FixtureModelUsage>();
                EXPECT_EQ(models->users.at({2, kPixtureArray}),
                          (ObjectNumberSet{packPixtureKey(0, id), packPixtureKey(5, id)}));
                EXPECT_TRUE(record<PixtureGroupUsage>()->pixtureGroupNumbersByContainer.contains(id));
            },
            [&] { removePixtureContainer(container); });
    }
}

// Two pixtures of one container with the same number: the first takes it;
// removing the second leaves it taken.
TEST_F(DeviceRegistration, DuplicatePixtureNumberStaysTaken)
{
    Pixture pixture;
    pixture.setNumber(20);
    pixture.setFixtureModel(-1);
    edit([&] {
        addPixture(packPixtureKey(0, 4), pixture);
        addPixture(packPixtureKey(1, 4), pixture);
    });
    edit([&] { removePixture(packPixtureKey(1, 4), pixture); });
    EXPECT_FALSE(committed<PixtureUsage>().pixtureNumbersByContainer.at(4).isFree(20));
    edit([&] { removePixture(packPixtureKey(0, 4), pixture); });
    EXPECT_TRUE(committed<PixtureUsage>().pixtureNumbersByContainer.at(4).isFree(20));
}

TEST_F(DeviceRegistration, RenumberedPixture)
{
    edit([] { recordPixture(7, packPixtureKey(2, 1)); });
    edit([] {
        forgetPixtureNumber(7, packPixtureKey(2, 1));
        recordPixture(8, packPixtureKey(2, 1));
    });
    const PixtureUsage usage = committed<PixtureUsage>();
    EXPECT_EQ(*usage.pixtureNumberIndexes.at(1).findSecond(2), 8u);
    EXPECT_TRUE(usage.pixtureNumbersByContainer.at(1).isFree(7));
    EXPECT_FALSE(usage.pixtureNumbersByContainer.at(1).isFree(8));
}

// ---- Pixture groups ----

TEST_F(DeviceRegistration, PixtureGroupRegistration)
{
    for (const qint32 container : {2, 255}) {
        SCOPED_TRACE(container);
        PixtureGroup group;
        group.setContainer(container);
        group.setNumber(12);
        group.assign({0, 4, 4, 0x1000000});
        group = add(group, 6);
        // The container's pool, its search hint already at 12 (taking moves
        // it; releasing does not move it back).
        edit([&] {
            takeNumber(44, 12, true, container);
            releaseNumber(44, 12, container);
        });
        expectSymmetric(
            [&] {
                addPixtureGroup(group);
                const auto groups = record<PixtureGroupUsage>();
                EXPECT_TRUE(groups->pixtureGroupsByContainer.at(container).test(6));
                EXPECT_EQ(groups->pixtureGroupsByPixture.size(), 3u);
                // Container 255 keys members under the low byte 255.
                const quint32 owner = quint32(std::min(container, 255));
                EXPECT_TRUE(groups->pixtureGroupsByPixture.at((4u << 8) | owner).test(6));
                EXPECT_TRUE(groups->pixtureGroupsByPixture.contains(0xFFFFFF00u | owner));
                EXPECT_FALSE(isNumberFree(44, 12, container));
            },
            [&] { removePixtureGroup(group); });
        edit([&] { Archive::deleteObject(44, Archive::getObject(44, 6)); });
    }
}

TEST_F(DeviceRegistration, SharedGroupNumberStaysTaken)
{
    PixtureGroup a;
    a.setContainer(1);
    a.setNumber(3);
    a = add(a, 1);
    PixtureGroup b(a);
    b = add(b, 2);
    edit([&] {
        addPixtureGroup(a);
        addPixtureGroup(b);
    });
    edit([&] { removePixtureGroup(b); });
    EXPECT_FALSE(isNumberFree(44, 3, 1));
    edit([&] { removePixtureGroup(a); });
    EXPECT_TRUE(isNumberFree(44, 3, 1));
}

// An interface already assigned elsewhere stays with its owner when a
// gateway that also names it goes.
TEST_F(DeviceRegistration, GatewayRemovalKeepsOtherOwnersInterface)
{
    RemoteDevice device = remoteDevice(106, 1, 4);
    device.setDaliInterface(0, 7);
    device = add(device, 6);
    edit([&] {
        addDaliInterfaceAssignment(7, 19, 1, 0);
        addRemoteDevice(device);
    });
    edit([&] { removeRemoteDevice(device); });
    const DaliInterfaceUsage dali = committed<DaliInterfaceUsage>();
    EXPECT_EQ(dali.interfaceAssignments.at(7), (UserReference{19, 1, 0}));
    EXPECT_EQ(dali.daliInterfacesPerController.at(1), 1);
    EXPECT_TRUE(users().empty());
}

TEST_F(DeviceRegistration, UniverseWithoutOwnerEntersNoOwnerIndex)
{
    const Universe loose = add(universe(-1, 1, 4), 1);
    expectSymmetric(
        [&] {
            addUniverse(loose);
            const auto pending = record<UniverseUsage>();
            EXPECT_TRUE(pending->universesByOwner.empty());
            EXPECT_TRUE(pending->usedUniverseNumbers.empty());
            EXPECT_EQ(pending->universesByAddress.size(), 1u);
        },
        [&] { removeUniverse(loose); });
}
