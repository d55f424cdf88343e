// The multi-universe sheet's model: per-controller protocol choice, Art-Net
// net and sub-net selection, the linear layout of the visible universes and
// the channel selection across them.

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/models/UniverseSortFilterModel.h"
#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Universe.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/IdChangeSet.h"

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Test double of the universe list: one row per universe of the current
// database, with the roles the sheet's proxies read.
class FakeUniverseModel : public QStandardItemModel
{
public:
    void reload()
    {
        clear();
        Archive::ArrayIterator<Universe> universes = Archive::arrayIterator(Universe::kArrayId);
        while (universes.next()) {
            const Universe &u = *universes;
            auto *item = new QStandardItem(QStringLiteral("%1 %2").arg(UniverseKind::protocolName(u.kind())).arg(u.displayNumber()));
            item->setData(uint(u.objectId()), UniverseSortFilterModel::kObjectNumberRole);
            item->setData(uint(u.displayNumber()), UniverseSortFilterModel::kUniverseNumberRole);
            item->setData(u.controllerId(), UniverseSortFilterModel::kControllerRole);
            item->setData(uint(u.kind()), UniverseSortFilterModel::kProtocolRole);
            if (u.kind() == UniverseKind::ArtNet) {
                item->setData(int((u.address().number >> 8) & 0x7F), UniverseSortFilterModel::kArtNetNetRole);
                item->setData(int((u.address().number & 0x7FFF) >> 4), UniverseSortFilterModel::kArtNetSubNetRole);
            }
            appendRow(item);
        }
    }
};

class ControllerUniverseDataTest : public ::testing::Test
{
protected:
    ControllerUniverseDataTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        Archive::setCurrentDatabase(m_db);
        edit([] { UsageTracker::ensureUsageObjects(); });
        TanselSelectionManager::instance()->clearKind(-1);
    }
    ~ControllerUniverseDataTest() override
    {
        TanselSelectionManager::instance()->clearKind(-1);
        Archive::closeDatabase(m_db);
    }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    // A controller of `number` with room for universes (or none).
    Archive::ObjectId addController(quint32 number, bool hasCapacity = true)
    {
        Archive::ObjectId id = Archive::kNoObject;
        edit([&] {
            auto controller = Archive::ObjectPtr<Controller>::make();
            controller->setType(3);
            controller->setNumber(number);
            if (!hasCapacity)
                controller->setCapacity(0);
            Archive::createObject(Controller::kArrayId, id, controller);
        });
        return id;
    }

    Archive::ObjectId addUniverse(Archive::ObjectId controller, quint16 kind, quint32 number)
    {
        Archive::ObjectId id = Archive::kNoObject;
        edit([&] {
            UniverseAddress address;
            address.kind = kind;
            address.number = number;
            auto universe = Archive::ObjectPtr<Universe>::make(qint32(controller), address);
            Archive::createObject(Universe::kArrayId, id, universe);
            UsageTracker::addUniverse(*Archive::getObjectInContext<Universe>(id));
        });
        return id;
    }

    // Fills the list and opens the project.
    void activate()
    {
        m_universes.reload();
        m_data.activateProject();
    }

    Archive::DatabaseId m_db;
    FakeUniverseModel m_universes;
    ControllerUniverseData m_data{&m_universes};
};

BitVector bits(std::size_t size, std::initializer_list<std::size_t> set)
{
    BitVector result(size);
    for (const std::size_t bit : set)
        result.set(bit);
    return result;
}

} // namespace

TEST_F(ControllerUniverseDataTest, EmptyProjectHasNoControllerAndNoLayout)
{
    activate();
    EXPECT_EQ(m_data.currentController(), Archive::kNoObject);
    EXPECT_EQ(m_data.currentProtocol(), ControllerUniverseData::kNoProtocol);
    EXPECT_EQ(m_data.currentVideoLayout(), -1);
    EXPECT_EQ(m_data.universeCount(), 0);
    EXPECT_EQ(m_data.channelCount(), 0);
    EXPECT_EQ(m_data.universeAt(0), std::make_pair(-1, -1));
    EXPECT_FALSE(m_data.setChannelRange(0, 1, true, false));
}

TEST_F(ControllerUniverseDataTest, LowestNumberedControllerLaysOutItsUniversesInOneAddressSpace)
{
    const Archive::ObjectId second = addController(9);
    const Archive::ObjectId first = addController(2);
    addController(1, false); // no universe capacity: no record
    const Archive::ObjectId a = addUniverse(first, UniverseKind::ArtNet, 0);
    const Archive::ObjectId b = addUniverse(first, UniverseKind::ArtNet, 1);
    const Archive::ObjectId c = addUniverse(first, UniverseKind::ArtNet, 2);
    addUniverse(second, UniverseKind::ArtNet, 3);
    addUniverse(first, UniverseKind::Dali, 0); // DALI never shows

    int controllerSignals = 0;
    QObject::connect(&m_data, &ControllerUniverseData::controllerChanged, [&] { ++controllerSignals; });
    activate();

    EXPECT_EQ(m_data.currentController(), first);
    EXPECT_EQ(controllerSignals, 1);
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::ArtNet);
    ASSERT_EQ(m_data.universeCount(), 3);
    EXPECT_EQ(m_data.channelCount(), 1536);
    const struct
    {
        Archive::ObjectId universe;
        qint64 start;
    } rows[] = {{a, 0}, {b, 512}, {c, 1024}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.universe);
        EXPECT_EQ(m_data.startAddress(row.universe), row.start);
        EXPECT_EQ(m_data.endAddress(row.universe), row.start + 512);
        EXPECT_TRUE(m_data.isUniverseShown(row.universe));
        EXPECT_TRUE(m_data.isUniverseOnCurrentController(row.universe));
    }
    EXPECT_EQ(m_data.universeAt(1024), std::make_pair(qint32(c), 0));
    EXPECT_EQ(m_data.universeAt(1023), std::make_pair(qint32(b), 511));
    EXPECT_EQ(m_data.universeAt(1536), std::make_pair(-1, -1));
    EXPECT_EQ(m_data.rowOfUniverseNumber(1), m_data.rowOfUniverse(b));
    EXPECT_EQ(m_data.rowOfUniverse(b), 1);
    EXPECT_EQ(m_data.controllerRecord(Archive::ObjectId(2)), nullptr) << "a controller without capacity";
    EXPECT_FALSE(m_data.currentControllerUsesProtocol(UniverseKind::Dali));
    EXPECT_TRUE(m_data.currentControllerUsesProtocol(UniverseKind::ArtNet | UniverseKind::Sacn));
}

TEST_F(ControllerUniverseDataTest, ControllerWithOnlyDviAndDaliShowsNothing)
{
    const Archive::ObjectId controller = addController(1);
    addUniverse(controller, UniverseKind::Dvi, 0);
    addUniverse(controller, UniverseKind::Dali, 0);
    activate();
    EXPECT_EQ(m_data.currentController(), controller);
    ASSERT_NE(m_data.controllerRecord(controller), nullptr);
    EXPECT_EQ(m_data.controllerRecord(controller)->protocolMask, 0u);
    EXPECT_EQ(m_data.currentProtocol(), ControllerUniverseData::kNoProtocol);
    EXPECT_EQ(m_data.universeCount(), 0);
    EXPECT_FALSE(m_data.anyUniverseShown());
}

TEST_F(ControllerUniverseDataTest, SwitchingControllersKeepsASharedProtocolElseTakesTheLowest)
{
    const Archive::ObjectId first = addController(1);
    const Archive::ObjectId sacnToo = addController(2);
    const Archive::ObjectId noSacn = addController(3);
    addUniverse(first, UniverseKind::Dmx, 0);
    addUniverse(first, UniverseKind::Sacn, 0);
    addUniverse(sacnToo, UniverseKind::ArtNet, 0);
    addUniverse(sacnToo, UniverseKind::Sacn, 1);
    addUniverse(noSacn, UniverseKind::ArtNet, 1);
    addUniverse(noSacn, UniverseKind::Dmx, 1);
    activate();
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::Dmx) << "the lowest protocol bit first";
    m_data.setCurrentProtocol(UniverseKind::Sacn);
    EXPECT_EQ(m_data.universeCount(), 1);

    std::vector<quint16> protocols;
    QObject::connect(&m_data, &ControllerUniverseData::protocolChanged, [&](quint16 p) { protocols.push_back(p); });
    m_data.setCurrentController(sacnToo);
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::Sacn) << "kept: both controllers use sACN";
    EXPECT_TRUE(protocols.empty()) << "the switch is announced by controllerChanged alone";
    EXPECT_EQ(m_data.universeCount(), 1);

    m_data.setCurrentController(noSacn);
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::Dmx) << "no sACN there: its lowest protocol bit";
    m_data.setCurrentController(first);
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::Sacn) << "each controller keeps its own choice";
}

TEST_F(ControllerUniverseDataTest, ArtNetNetsNarrowTheSubNetsAndTheList)
{
    const Archive::ObjectId controller = addController(1);
    const Archive::ObjectId net0 = addUniverse(controller, UniverseKind::ArtNet, 0x0001);
    const Archive::ObjectId net1 = addUniverse(controller, UniverseKind::ArtNet, 0x0100);
    const Archive::ObjectId net2 = addUniverse(controller, UniverseKind::ArtNet, 0x0235);
    activate();
    ASSERT_EQ(m_data.universeCount(), 3);

    m_data.setSelectedArtNetSubNets(bits(ControllerUniverseData::kSubNetBits, {3, 16, 35}));
    m_data.setSelectedArtNetNets(bits(128, {0, 2}));
    const ControllerUniverseData::ControllerRecord *record = m_data.controllerRecord(controller);
    ASSERT_NE(record, nullptr);
    BitVector expectedMask(ControllerUniverseData::kSubNetBits);
    for (std::size_t bit = 0; bit < 16; ++bit) {
        expectedMask.set(bit);
        expectedMask.set(32 + bit);
    }
    EXPECT_EQ(record->subNetMask, expectedMask);
    EXPECT_EQ(m_data.selectedArtNetSubNets(), bits(ControllerUniverseData::kSubNetBits, {3, 35}))
        << "sub-net 16 lies in net 1, which is not selected";
    EXPECT_EQ(m_data.universeCount(), 1) << "the sub-net selection (3 and 35) filters";
    EXPECT_TRUE(m_data.isUniverseShown(net2));
    EXPECT_FALSE(m_data.isUniverseShown(net0)) << "net 0 sub-net 0 is not among the selected sub-nets";

    m_data.setSelectedArtNetSubNets(BitVector());
    EXPECT_EQ(m_data.universeCount(), 2) << "without sub-nets the nets' mask filters";
    EXPECT_TRUE(m_data.isUniverseShown(net0));
    EXPECT_FALSE(m_data.isUniverseShown(net1));

    m_data.setSelectedArtNetNets(BitVector());
    EXPECT_EQ(m_data.universeCount(), 3) << "no nets: no filter";
    EXPECT_TRUE(m_data.controllerRecord(controller)->subNetMask.empty());
}

TEST_F(ControllerUniverseDataTest, OneSelectedUniverseOfAnotherProtocolSwitchesTheProtocol)
{
    const Archive::ObjectId controller = addController(1);
    addUniverse(controller, UniverseKind::Dmx, 0);
    const Archive::ObjectId sacn = addUniverse(controller, UniverseKind::Sacn, 4);
    activate();
    ASSERT_EQ(m_data.currentProtocol(), UniverseKind::Dmx);

    TanselSelectionManager *manager = TanselSelectionManager::instance();
    QObject::connect(manager, &SelectionManager::selectionChanged, &m_data, &ControllerUniverseData::onSelectionChanged);
    manager->selectUniverse(int(sacn), SelectionManager::Clear | SelectionManager::Select);
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::Sacn);
    EXPECT_EQ(m_data.universeCount(), 1);
    EXPECT_EQ(m_data.universeOfRow(0), qint32(sacn));
    EXPECT_EQ(m_data.universeOfRow(1), -1);
    EXPECT_EQ(m_data.channelCountOfRow(0), 512);
}

TEST_F(ControllerUniverseDataTest, ChannelSelectionAcrossUniversesAndBatches)
{
    const Archive::ObjectId controller = addController(1);
    const Archive::ObjectId a = addUniverse(controller, UniverseKind::Dmx, 0);
    const Archive::ObjectId b = addUniverse(controller, UniverseKind::Dmx, 1);
    activate();
    ASSERT_EQ(m_data.channelCount(), 1024);

    int announced = 0;
    QObject::connect(&m_data, &ControllerUniverseData::selectionChanged, [&] { ++announced; });
    EXPECT_FALSE(m_data.setChannelRange(1000, 25, true, false)) << "past the layout";
    EXPECT_FALSE(m_data.setChannelRange(-1, 2, true, false));
    EXPECT_FALSE(m_data.setChannelRange(1, std::numeric_limits<qint64>::max(), true, false)) << "end overflows";
    EXPECT_EQ(announced, 0);

    m_data.beginChannelSelection();
    EXPECT_TRUE(m_data.setChannelRange(510, 4, true, false));
    EXPECT_TRUE(m_data.setChannelRange(511, 1, false, true));
    m_data.endChannelSelection();
    EXPECT_EQ(announced, 1) << "one announcement for the batch";

    std::vector<std::pair<Archive::ObjectId, qint32>> seen;
    m_data.forEachSelectedChannel([&](Archive::ObjectId universe, qint32 offset) { seen.emplace_back(universe, offset); });
    EXPECT_EQ(seen, (std::vector<std::pair<Archive::ObjectId, qint32>>{{a, 510}, {b, 0}, {b, 1}}));

    unsigned visible = 0;
    QObject::connect(&m_data, &ControllerUniverseData::ensureChannelVisible, [&](unsigned address) { visible = address; });
    m_data.selectUniverseChannels(b, 10, 3);
    EXPECT_EQ(visible, 522u);
    seen.clear();
    m_data.forEachSelectedChannel([&](Archive::ObjectId universe, qint32 offset) { seen.emplace_back(universe, offset); });
    EXPECT_EQ(seen, (std::vector<std::pair<Archive::ObjectId, qint32>>{{b, 10}, {b, 11}, {b, 12}}));
}

TEST_F(ControllerUniverseDataTest, DeletingTheCurrentControllerLeavesNoneCurrent)
{
    const Archive::ObjectId controller = addController(1);
    addUniverse(controller, UniverseKind::Dmx, 0);
    activate();
    ASSERT_EQ(m_data.currentController(), controller);
    ASSERT_GT(m_data.channelCount(), 0);

    Archive::ArrayObjectChange change;
    change.objectId = controller;
    change.oldObject = Archive::getObject(Controller::kArrayId, controller);
    Archive::ChangeSet changes{change};
    m_data.controllersChanged(
        Archive::ArrayChangeSignal(m_db, Controller::kArrayId, std::make_shared<const Archive::ChangeSet>(changes)));
    EXPECT_EQ(m_data.currentController(), Archive::kNoObject);
    EXPECT_EQ(m_data.controllerRecord(controller), nullptr);
    EXPECT_EQ(m_data.channelCount(), 0);
    EXPECT_EQ(m_data.currentProtocol(), ControllerUniverseData::kNoProtocol);
}

TEST_F(ControllerUniverseDataTest, DevicesSelectedInOneProjectDoNotNarrowTheNext)
{
    const Archive::ObjectId controller = addController(1);
    const Archive::ObjectId yox = addUniverse(controller, UniverseKind::YoxDmx, 0);
    activate();
    ASSERT_EQ(m_data.currentProtocol(), UniverseKind::YoxDmx);
    ASSERT_TRUE(m_data.isUniverseShown(yox));

    m_data.setSelectedRemoteDevices(bits(ControllerUniverseData::kObjectBits, {3}));
    EXPECT_FALSE(m_data.isUniverseShown(yox)) << "narrowed to a device that does not output it";

    m_data.deactivateProject();
    activate();
    EXPECT_EQ(m_data.currentProtocol(), UniverseKind::YoxDmx);
    EXPECT_TRUE(m_data.isUniverseShown(yox)) << "the old project's device set is forgotten";
    EXPECT_TRUE(m_data.sortFilterModel()->yoxDevices().none());
}
