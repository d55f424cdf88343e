#include "components/lx_engine/appengine/ControllerUsageOperations.h"

#include "UsageProjectDatabase.h"
#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/UsageLookups.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/Universe.h"

#include <map>
#include <thread>

using namespace UsageTracker;

namespace {

using Counts = std::map<qint32, qint32>;

class ControllerUsageOperations : public UsageProjectDatabase
{
protected:
    ~ControllerUsageOperations() override { setUsedChannelCalculator({}); }

    static Controller controller(quint8 type, quint32 number)
    {
        Controller c;
        c.setType(type);
        c.setNumber(number);
        return c;
    }

    static EdmxPassThroughBus bus(quint32 number, quint8 protocol)
    {
        EdmxPassThroughBus b;
        b.setNumber(number);
        b.setSourceProtocol(protocol);
        return b;
    }

    static ControllerUsage usage() { return committed<ControllerUsage>(); }
    static Counts users() { return committed<GuiFeatureUsage>().featureUsers.counts(); }
    static Counts enablers() { return committed<GuiFeatureUsage>().featureEnablers.counts(); }

    // A calculator that counts its calls and answers `m_channels`.
    void countCalls()
    {
        setUsedChannelCalculator([this](qint32) {
            ++m_calls;
            return m_channels;
        });
    }
    int m_calls = 0;
    qint32 m_channels = 100;
};

} // namespace

// ---- Rebuild ----

TEST_F(ControllerUsageOperations, RebuildFillsRecordAndCountsFeatures)
{
    add(bus(4, EdmxPassThroughBus::kProtocolArtNet), 3);
    add(bus(5, EdmxPassThroughBus::kProtocolNone), 8);

    Controller dmx = controller(1, 10);
    dmx.setCapacity(512);
    dmx.setProxyControllerId(2);
    dmx.setExtraFlag(3, true);
    dmx.setExtraFlag(8, true);
    dmx.setExtraFlag(9, true); // no such bus: skipped
    dmx.setSerialNumber(0, QStringLiteral("A1"));
    dmx.setSerialNumber(1, QString());
    add(dmx, 0);
    Controller touch = controller(3, 11);
    touch.setInterfaceConfigurationId(6);
    touch.setHasDmxInterface(true);
    touch.setDaliInterfaceId(12);
    add(touch, 2);
    Controller video = controller(5, 10); // duplicate user number
    video.setVideoLayoutId(30);
    add(video, 4);

    edit([] { rebuildControllerUsage(); });

    const ControllerUsage u = usage();
    EXPECT_EQ(controllerByUserNumber(10), 0);
    EXPECT_EQ(controllerUserNumber(2), 11);
    EXPECT_EQ(controllerUserNumber(4), -1); // its number was the first's
    EXPECT_FALSE(u.controllerNumbers.isFree(11));
    EXPECT_EQ(u.busNumbersByController.size(), 3u);
    EXPECT_FALSE(u.busNumbersByController.at(0).isFree(4));
    EXPECT_FALSE(u.busNumbersByController.at(0).isFree(5));
    EXPECT_EQ(u.serialIndex.size(), 1u);
    EXPECT_EQ(findControllerBySerial(1, QStringLiteral("A1")), SerialEntry(0, 0));
    EXPECT_EQ(proxiedController(2, false), 0);
    EXPECT_TRUE(proxyControllers()->test(2));
    EXPECT_TRUE(isControllerOfInterfaceConfiguration(6, 2));
    EXPECT_EQ(controllerOfLayout(30), 4);
    EXPECT_EQ(committed<DaliInterfaceUsage>().daliInterfacesPerController.at(2), 1);

    const Counts expectedEnablers{{0, 3}, {1, 3},  {2, 3},  {3, 3},  {9, 2},  {10, 3}, {11, 1}, {12, 1},
                                  {21, 2}, {29, 1}, {33, 2}, {35, 1}, {39, 2}, {47, 2}, {53, 1}, {54, 1}};
    EXPECT_EQ(enablers(), expectedEnablers);
    // 8 touch, 21 one bus with a source, 22 proxy, 26 type 5, 48 two controllers after the first.
    EXPECT_EQ(users(), (Counts{{8, 1}, {21, 1}, {22, 1}, {26, 1}, {48, 2}}));
    EXPECT_TRUE(u.usedChannelCache.empty());
}

// Two type-1 controllers at 512 channels and no type 3: enablers for 53
// only, so the proxy feature needs a user to show.
TEST_F(ControllerUsageOperations, ProxyPseudoFeaturesFromControllers)
{
    for (const qint32 id : {0, 1}) {
        Controller c = controller(1, quint32(id) + 1);
        c.setCapacity(512);
        add(c, id);
    }
    edit([] { rebuildControllerUsage(); });
    EXPECT_EQ(enablers().at(53), 2);
    EXPECT_FALSE(enablers().contains(54));
    EXPECT_FALSE(users().contains(22));
    EXPECT_EQ(users().at(48), 1);
}

// ---- Single updates ----

TEST_F(ControllerUsageOperations, NumberIndexIgnoresClashes)
{
    edit([] {
        addControllerNumber(5, 1);
        addControllerNumber(5, 2); // number taken
        addControllerNumber(6, 1); // controller entered
        addControllerNumber(7, -1);
    });
    EXPECT_EQ(controllerByUserNumber(5), 1);
    EXPECT_EQ(controllerUserNumber(2), -1);
    EXPECT_EQ(usage().controllerNumberIndex.size(), 1u);
    edit([] { removeControllerNumber(1); });
    EXPECT_EQ(controllerByUserNumber(5), -1);
}

TEST_F(ControllerUsageOperations, SerialsByReplication)
{
    edit([] {
        addControllerSerial(1, 0, 1, QStringLiteral("A"));
        addControllerSerial(1, 3, 1, QStringLiteral("B"));
        addControllerSerial(1, 4, 1, QString()); // empty: nothing
        addControllerSerial(2, 0, 1, QStringLiteral("A")); // insert if absent
    });
    EXPECT_EQ(usage().serialIndex.size(), 2u);
    EXPECT_EQ(findControllerBySerial(1, QStringLiteral("A")), SerialEntry(1, 0));
    EXPECT_EQ(findControllerBySerial(2, QStringLiteral("A")), SerialEntry(-1, -1));
    edit([] { removeControllerSerials(1, 3); });
    EXPECT_EQ(findControllerBySerial(1, QStringLiteral("B")), SerialEntry(-1, -1));
    EXPECT_EQ(findControllerBySerial(1, QStringLiteral("A")), SerialEntry(1, 0));
    edit([] {
        addControllerSerial(1, 3, 1, QStringLiteral("B"));
        removeControllerSerials(1, -1);
    });
    EXPECT_TRUE(usage().serialIndex.empty());
}

TEST_F(ControllerUsageOperations, InterfaceConfigurationKeepsEmptiedKey)
{
    edit([] { setInterfaceConfigurationController(6, 2, true); });
    edit([] { setInterfaceConfigurationController(6, 2, false); });
    const UsageHandle<ObjectNumberSet> set = interfaceConfigurationControllers(6);
    EXPECT_TRUE(set.isFound());
    EXPECT_TRUE(set->empty());
    EXPECT_FALSE(interfaceConfigurationControllers(7).isFound());
    EXPECT_FALSE(isControllerOfInterfaceConfiguration(6, 2));
}

TEST_F(ControllerUsageOperations, LayoutOwners)
{
    edit([] {
        setLayoutOwner(30, 4);
        setLayoutOwner(30, 5);
    });
    EXPECT_EQ(controllerOfLayout(30), 5);
    EXPECT_TRUE(isControllerLayout(30));
    edit([] { removeLayoutOwner(30); });
    EXPECT_EQ(controllerOfLayout(30), -1);
    EXPECT_FALSE(isControllerLayout(30));
}

TEST_F(ControllerUsageOperations, ProxyAddRemoveIsSymmetric)
{
    const ControllerUsage before = usage();
    const GuiFeatureUsage featuresBefore = committed<GuiFeatureUsage>();
    edit([] { addProxyController(1, 7); });
    EXPECT_EQ(proxiedController(7, true), 1);
    EXPECT_EQ(users(), (Counts{{22, 1}}));
    edit([] {
        removeProxyController(1);
        removeProxyController(1); // no pair any more: nothing
    });
    EXPECT_TRUE(usage() == before);
    EXPECT_TRUE(committed<GuiFeatureUsage>() == featuresBefore);
}

// The proxy set is fixed at 40 bits: a proxy beyond it is indexed and
// counted, but its bit is refused rather than written past the set.
TEST_F(ControllerUsageOperations, ProxyBeyondSetIsRefused)
{
    edit([] { addProxyController(1, 45); });
    const ControllerUsage u = usage();
    EXPECT_EQ(u.proxyControllerSet.size(), ControllerUsage::kProxySetSize);
    EXPECT_TRUE(u.proxyControllerSet.none());
    EXPECT_EQ(proxiedController(45, false), 1);
    edit([] { removeProxyController(1); });
    EXPECT_TRUE(users().empty());
}

TEST_F(ControllerUsageOperations, ProxiedControllerCommittedIgnoresPending)
{
    Archive::Transaction transaction;
    addProxyController(1, 7);
    EXPECT_EQ(proxiedController(7, true), 1);
    EXPECT_EQ(proxiedController(7, false), -1);
    EXPECT_EQ(proxiedController(8, true), -1);
    EXPECT_FALSE(proxyControllers()->test(7));
}

TEST_F(ControllerUsageOperations, BusPoolTakesAndReleasesBusNumbers)
{
    add(bus(4, 0), 1);
    add(bus(9, 2), 2);
    Controller c = controller(1, 1);
    c.setExtraFlag(1, true);
    c.setExtraFlag(2, true);
    c = add(c, 3);
    edit([&] { addControllerBusPool(c); });
    EXPECT_FALSE(isNumberFree(57, 4, 3));
    EXPECT_FALSE(isNumberFree(57, 9, 3));
    edit([&] { releasePassThroughBusNumbers(c); });
    EXPECT_TRUE(isNumberFree(57, 4, 3));
    EXPECT_TRUE(isNumberFree(57, 9, 3));
    EXPECT_EQ(usage().busNumbersByController.at(3).takenCount(), 1); // only 0
}

// ---- Used channels ----

TEST_F(ControllerUsageOperations, UsedChannelsOfMissingControllerAreZero)
{
    countCalls();
    EXPECT_EQ(usedChannelCount(-1), 0);
    EXPECT_EQ(usedChannelCount(3), 0); // no such controller
    EXPECT_EQ(m_calls, 0);
    EXPECT_TRUE(usage().usedChannelCache.empty());
}

TEST_F(ControllerUsageOperations, UsedChannelsCachedOutsideTransactionsOnly)
{
    add(controller(1, 1), 3);
    countCalls();
    {
        Archive::Transaction transaction;
        EXPECT_EQ(usedChannelCount(3), 100);
        EXPECT_EQ(usedChannelCount(3), 100);
        EXPECT_EQ(m_calls, 2); // computed each time, not stored
    }
    EXPECT_TRUE(usage().usedChannelCache.empty());

    EXPECT_EQ(usedChannelCount(3), 100);
    EXPECT_EQ(usedChannelCount(3), 100);
    EXPECT_EQ(m_calls, 3);
    EXPECT_EQ(usage().usedChannelCache.at(3), (ControllerUsage::UsedChannels{100, false}));

    m_channels = 40;
    edit([] { invalidateUsedChannelCount(3); });
    EXPECT_TRUE(usage().usedChannelCache.at(3).stale);
    EXPECT_EQ(usedChannelCount(3), 40);
    EXPECT_EQ(usage().usedChannelCache.at(3), (ControllerUsage::UsedChannels{40, false}));
}

// Off the GUI thread the count is computed and returned, never stored.
TEST_F(ControllerUsageOperations, UsedChannelsOffGuiThreadOnlyCompute)
{
    add(controller(1, 1), 3);
    countCalls();
    qint32 result = -1;
    std::thread worker([&] { result = usedChannelCount(3); });
    worker.join();
    EXPECT_EQ(result, 100);
    EXPECT_TRUE(usage().usedChannelCache.empty());
}

TEST_F(ControllerUsageOperations, InvalidateMakesNoEntry)
{
    UsageBitset controllers = makeBitset(8);
    controllers.set(2);
    controllers.set(5);
    edit([&] {
        invalidateUsedChannelCount(3);
        invalidateUsedChannelCounts(controllers);
    });
    EXPECT_TRUE(usage().usedChannelCache.empty());
}

// The default count: patched channels of the controller's universes, DVI,
// DALI and Plinmar universes left out.
TEST_F(ControllerUsageOperations, DefaultCountSumsPatchedChannels)
{
    add(controller(1, 1), 3);
    auto patched = [](quint16 kind, quint32 number, quint16 channels) {
        UniverseAddress address;
        address.kind = kind;
        address.number = number;
        Universe universe(3, address);
        PatchRecord record;
        record.channelCount = channels;
        universe.addPatchRecord(record);
        return universe;
    };
    const Universe dmx = add(patched(1, 0, 12), 1);
    const Universe dali = add(patched(512, 9, 5), 2);
    edit([&] {
        addUniverse(dmx);
        addUniverse(dali);
    });
    EXPECT_EQ(usedChannelCount(3), 12);
}
