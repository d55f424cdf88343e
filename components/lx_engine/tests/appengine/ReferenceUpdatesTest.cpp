#include "components/lx_engine/appengine/ReferenceUpdates.h"

#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/tests/appengine/UsageUpdatesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace UsageUpdatesTestSupport;

namespace {

constexpr qint32 kFeature31 = UsageTracker::GuiFeatureNumber::kTriggerControllerEdit;

qint32 userCount(qint32 feature)
{
    return stateOf<GuiFeatureUsage>().featureUsers.count(feature);
}

class ReferenceUpdatesTest : public ::testing::Test
{
protected:
    UpdateTestDatabase m_database;
    Archive::Transaction m_transaction;
};

} // namespace

TEST_F(ReferenceUpdatesTest, ControllerReferencesOfTriggerSideObjects)
{
    // reference, entered, counted as a controller
    struct Row
    {
        qint32 reference;
        bool entered;
        bool counted;
    };
    const std::vector<Row> rows{{-1, false, false}, {-2, false, false}, {-3, false, false}, {-5, false, false},
                                {-6, false, false}, {-7, false, false}, {-4, true, false},  {-8, true, true},
                                {0, true, true},    {3, true, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.reference);
        UsageTracker::addTriggerController(row.reference, 16, 9);
        UsageTracker::addTriggerController(row.reference, 18, 9);
        UsageTracker::addTriggerConditionController(row.reference, 9);
        const TriggerUsage triggers = stateOf<TriggerUsage>();
        EXPECT_EQ(triggers.triggersByController.contains(row.reference), row.entered);
        EXPECT_EQ(triggers.actionsByController.contains(row.reference), row.entered);
        EXPECT_EQ(triggers.triggersByConditionController.contains(row.reference), row.entered);
        EXPECT_EQ(userCount(kFeature31), row.counted ? 3 : 0);
        UsageTracker::removeTriggerController(row.reference, 16, 9);
        UsageTracker::removeTriggerController(row.reference, 18, 9);
        UsageTracker::removeTriggerConditionController(row.reference, 9);
        EXPECT_EQ(userCount(kFeature31), 0);
    }

    // Another array enters nothing but still counts the controller.
    UsageTracker::addTriggerController(3, 17, 9);
    EXPECT_EQ(userCount(kFeature31), 1);
    UsageTracker::removeTriggerController(3, 17, 9);

    // A trigger moved from -4 to controller 3, then from 3 to -1.
    UsageTracker::addTriggerController(-4, 16, 5);
    UsageTracker::removeTriggerController(-4, 16, 5);
    UsageTracker::addTriggerController(3, 16, 5);
    EXPECT_EQ(userCount(kFeature31), 1);
    UsageTracker::removeTriggerController(3, 16, 5);
    UsageTracker::addTriggerController(-1, 16, 5);
    EXPECT_EQ(userCount(kFeature31), 0);
    const TriggerUsage triggers = stateOf<TriggerUsage>();
    EXPECT_TRUE(triggers.triggersByController.at(3).empty()); // the owner's key stays
    EXPECT_FALSE(triggers.triggersByController.contains(-1));
}

TEST_F(ReferenceUpdatesTest, OwnerSetsKeepEmptiedOwners)
{
    UsageTracker::updateCompositionController(4, 2, true);
    UsageTracker::updateCompositionController(4, 2, false);
    UsageTracker::updateCompositionController(4, 7, false); // absent owner: nothing
    UsageTracker::addRemoteDeviceController(6, -1);
    const CompositionUsage compositions = stateOf<CompositionUsage>();
    EXPECT_EQ(compositions.compositionsByController, (UsageTracker::ObjectsByOwner{{2, {}}}));
    EXPECT_TRUE(stateOf<RemoteDeviceUsage>().devicesByController.empty());

    UsageTracker::addRemoteDeviceReference(0x7401, 17, 3);
    UsageTracker::addRemoteDeviceReference(0x7401, 18, 3);
    UsageTracker::removeRemoteDeviceReference(0x7401, 17, 3);
    const auto expected = std::map<std::pair<quint16, Archive::ArrayId>, UsageTracker::ObjectNumberSet>{
        {{0x7401, 18}, {3}}};
    EXPECT_EQ(stateOf<RemoteDeviceUsage>().deviceTypeUsers, expected);
}

TEST_F(ReferenceUpdatesTest, RemovalsLeaveEntriesOfOtherObjects)
{
    // Two universes share address 10.0.0.1: the first keeps it, and removing
    // the second's addresses leaves it with the first.
    UsageTracker::updateUniverseUnicastAddresses(1, {0x0A000001, 0}, true);
    UsageTracker::updateUniverseUnicastAddresses(2, {0x0A000001, 0x0A000002}, true);
    UsageTracker::updateUniverseUnicastAddresses(2, {0x0A000001, 0x0A000002}, false);
    EXPECT_EQ(stateOf<UniverseUsage>().universesByUnicastAddress, (std::map<quint32, qint32>{{0x0A000001, 1}}));

    UsageTracker::updateKinetPowerSupplyNumber(5, 1, true);
    UsageTracker::updateKinetPowerSupplyNumber(5, 2, true);
    UsageTracker::updateKinetPowerSupplyNumber(5, 2, false);
    // Address 0 is never an entry; a change from 0 to a real address adds one.
    UsageTracker::updateKinetPowerSupplyAddress(0, 1, true);
    UsageTracker::updateKinetPowerSupplyAddress(0, 1, false);
    UsageTracker::updateKinetPowerSupplyAddress(0x0A000005, 1, true);
    const KinetPowerSupplyUsage supplies = stateOf<KinetPowerSupplyUsage>();
    EXPECT_EQ(supplies.suppliesByNumber, (std::map<quint32, qint32>{{5, 1}}));
    EXPECT_EQ(supplies.suppliesByAddress, (std::map<quint32, qint32>{{0x0A000005, 1}}));

    UsageTracker::setRdmUidFixture(0xAB, 1);
    UsageTracker::removeRdmUid(0xAB, 2);
    EXPECT_EQ(stateOf<FixtureUsage>().rdmUidIndex, (std::map<quint64, qint32>{{0xAB, 1}}));
    UsageTracker::removeRdmUid(0xAB, 1);
    EXPECT_TRUE(stateOf<FixtureUsage>().rdmUidIndex.empty());

    UsageTracker::setInterfaceOfFont(7, 1);
    UsageTracker::setInterfaceOfFont(7, 2); // insert if absent
    UsageTracker::removeInterfaceOfFont(7, 2);
    EXPECT_EQ(stateOf<InterfaceControlUsage>().interfaceOfObject, (std::map<qint32, qint32>{{7, 1}}));
}

TEST_F(ReferenceUpdatesTest, DeviceNumbersAndSerials)
{
    UsageTracker::setRemoteDeviceNumber({'t', 3}, -1); // absent key: nothing
    EXPECT_TRUE(stateOf<RemoteDeviceUsage>().deviceNumberIndex.empty());
    UsageTracker::setRemoteDeviceNumber({'t', 3}, 4);
    UsageTracker::setRemoteDeviceNumber({'t', 3}, 5);
    UsageTracker::setThirdPartyDeviceNumber({2, 300}, 6);
    EXPECT_EQ(stateOf<RemoteDeviceUsage>().deviceNumberIndex.at({'t', 3}), 5);
    UsageTracker::setRemoteDeviceNumber({'t', 3}, -1);
    UsageTracker::setThirdPartyDeviceNumber({2, 300}, -1);
    EXPECT_TRUE(stateOf<RemoteDeviceUsage>().deviceNumberIndex.empty());
    EXPECT_TRUE(stateOf<ThirdPartyDeviceUsage>().deviceNumberIndex.empty());

    UsageTracker::addRemoteDeviceSerial(12, 0, 5, QStringLiteral("A1"));
    UsageTracker::addRemoteDeviceSerial(12, 3, 5, QStringLiteral("B2"));
    UsageTracker::addRemoteDeviceSerial(13, 0, 5, QStringLiteral("A1")); // taken: stays with 12
    UsageTracker::addRemoteDeviceSerial(14, 0, 5, QString());
    UsageTracker::addThirdPartyDeviceSerial(20, 0, 5, QStringLiteral("A1"));
    const Archive::ObjectRef remote(UsageTracker::kUsageArray, RemoteDeviceUsage::kKind);
    const Archive::ObjectRef others(UsageTracker::kUsageArray, ThirdPartyDeviceUsage::kKind);
    using Type = NodeKey::TypeVariant;
    EXPECT_EQ(UsageTracker::lookupSerialIndex<RemoteDeviceUsage>(remote, Type(std::in_place_index<0>, quint8(5)),
                                                                 QStringLiteral("A1")),
              UsageTracker::SerialEntry(12, 0));
    EXPECT_EQ(stateOf<RemoteDeviceUsage>().serialIndex.size(), 2u);
    EXPECT_EQ(UsageTracker::lookupSerialIndex<ThirdPartyDeviceUsage>(
                  others, Type(std::in_place_index<1>, ThirdPartyDevices::HardwareType(5)), QStringLiteral("A1")),
              UsageTracker::SerialEntry(20, 0));

    UsageTracker::removeRemoteDeviceSerials(12, 3);
    EXPECT_EQ(stateOf<RemoteDeviceUsage>().serialIndex.size(), 1u);
    UsageTracker::removeRemoteDeviceSerials(12, -1);
    UsageTracker::removeThirdPartyDeviceSerials(20, -1);
    EXPECT_TRUE(stateOf<RemoteDeviceUsage>().serialIndex.empty());
    EXPECT_TRUE(stateOf<ThirdPartyDeviceUsage>().serialIndex.empty());
}

TEST_F(ReferenceUpdatesTest, InterfaceControlsNamesAndIrSlots)
{
    // Parts with slots 4, 255 and 4: part 1 takes slot 4, part 3 finds it taken.
    UsageTracker::addControlIrSlots(2, 30, {4, UsageTracker::kNoIrSlot, 4});
    InterfaceControlUsage controls = stateOf<InterfaceControlUsage>();
    EXPECT_EQ(controls.irSlotIndex.size(), 1u);
    ASSERT_NE(controls.irSlotIndex.findFirst({2, 4}), nullptr);
    EXPECT_EQ(*controls.irSlotIndex.findFirst({2, 4}), std::make_pair(30, 1));

    UsageTracker::removeIrSlot(2, 4, 31); // another control's removal
    EXPECT_EQ(stateOf<InterfaceControlUsage>().irSlotIndex.size(), 1u);
    UsageTracker::removeControlIrSlots(3, 30); // another configuration
    EXPECT_EQ(stateOf<InterfaceControlUsage>().irSlotIndex.size(), 1u);
    UsageTracker::removeControlIrSlots(2, 30);
    EXPECT_TRUE(stateOf<InterfaceControlUsage>().irSlotIndex.empty());

    UsageTracker::addControlName(2, QStringLiteral("Go"), 30);
    UsageTracker::addControlName(2, QStringLiteral("go"), 31);
    UsageTracker::removeControlName(2, QStringLiteral("Go"), 30);
    UsageTracker::removeControlName(2, QStringLiteral("Stop"), 30);
    controls = stateOf<InterfaceControlUsage>();
    EXPECT_EQ(controls.duzirireByKey.size(), 1u);
    EXPECT_TRUE(controls.duzirireByKey.contains({2, QStringLiteral("go")}));
}

TEST_F(ReferenceUpdatesTest, PixtureGroupMembership)
{
    const quint32 saturated = UsageTracker::packPixtureKey(16777216, 7);
    EXPECT_EQ(saturated, 0xFFFFFF07u);
    UsageTracker::updatePixtureGroupMembersList(7, {16777216, 2}, 40, true);
    UsageTracker::UsageBitset indexes(8);
    indexes.set(2);
    indexes.set(5);
    UsageTracker::updatePixtureGroupMembersBitset(7, indexes, 41, true);
    PixtureGroupUsage groups = stateOf<PixtureGroupUsage>();
    EXPECT_EQ(groups.pixtureGroupsByPixture.size(), 3u);
    EXPECT_TRUE(groups.pixtureGroupsByPixture.at(saturated).test(40));
    const UsageTracker::UsageBitset &both = groups.pixtureGroupsByPixture.at(UsageTracker::packPixtureKey(2, 7));
    EXPECT_TRUE(both.test(40) && both.test(41));

    UsageTracker::updatePixtureGroupMembersBitset(7, indexes, 41, false);
    UsageTracker::updatePixtureGroupMember(saturated, 40, false);
    UsageTracker::updatePixtureGroupMember(UsageTracker::packPixtureKey(9, 7), 40, false); // absent
    groups = stateOf<PixtureGroupUsage>();
    EXPECT_EQ(groups.pixtureGroupsByPixture.size(), 1u); // index 2 keeps group 40
    EXPECT_TRUE(groups.pixtureGroupsByPixture.contains(UsageTracker::packPixtureKey(2, 7)));
}
