#include "components/lx_engine/editor/TanselSelectionManager.h"

#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionFilterModel.h"

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using Manager = TanselSelectionManager;
using Flags = SelectionManager::Flags;
constexpr Flags kSelect = SelectionManager::Select;
constexpr Flags kDeselect = SelectionManager::Deselect;
constexpr Flags kReplace = SelectionManager::Clear | SelectionManager::Select;
constexpr Flags kToggle = SelectionManager::Select | SelectionManager::Deselect;

// A manager of its own for each test, so no state leaks between tests
// through the process-wide one.
class TestTanselSelectionManager : public TanselSelectionManager
{
public:
    TestTanselSelectionManager() = default;
};

BitVector bitsOf(std::initializer_list<int> numbers, std::size_t size = 64)
{
    BitVector bits(size);
    for (int n : numbers)
        bits.set(std::size_t(n));
    return bits;
}

std::vector<quint32> listOf(const Manager::SelectionOrder &order)
{
    return std::vector<quint32>(order.begin(), order.end());
}

std::vector<int> selectedOf(const Manager &manager, quint32 kind)
{
    std::vector<int> numbers;
    const BitVector &bits = manager.selection(kind);
    for (std::size_t n = bits.find_first(); n != BitVector::npos; n = bits.find_next(n))
        numbers.push_back(int(n));
    return numbers;
}

} // namespace

TEST(TanselSelectionManager, IsMadeWithTheApplicationsKindsAndCapacities)
{
    const QList<std::pair<quint32, int>> expected{
        {2, 60000},   {3, 60000},    {4, 60000},   {6, 1000},    {12, 500},    {13, 16},
        {8, 256},     {14, 1000},    {16, 1024},   {17, 4096},   {18, 4096},   {23, 64},
        {19, 40},     {20, 1024},    {21, 10500},  {24, 10240},  {25, 10240},  {26, 163840},
        {30, 10500},  {36, 100},     {98, 512000}, {99, 51199},  {43, 100},    {58, 1024},
    };
    EXPECT_EQ(Manager::kindCapacities(), expected);

    TestTanselSelectionManager manager;
    for (const auto &[kind, capacity] : expected) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(manager.selection(kind).size(), std::size_t(capacity));
    }
    EXPECT_TRUE(manager.selection(5).empty());
    // The largest content-target key that fits is 51198.
    manager.selectContentTarget(51199, kSelect);
    EXPECT_FALSE(manager.isSelected(Manager::kContentTargetKind));
    manager.selectContentTarget(51198, kSelect);
    EXPECT_TRUE(manager.isSelected(Manager::kContentTargetKind, 51198));

    Manager *first = Manager::instance();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_EQ(first->parent(), nullptr);
}

TEST(TanselSelectionManager, StandaloneKindsClearTheirNeighboursOnSelect)
{
    struct Case
    {
        const char *name;
        std::function<void(Manager &, Flags)> call; // acts on number 3 (or the set {3})
        quint32 kind;
        std::vector<quint32> neighbours;
    };
    auto one = [](void (Manager::*operation)(int, Flags)) {
        return [operation](Manager &m, Flags flags) { (m.*operation)(3, flags); };
    };
    auto set = [](void (Manager::*operation)(const BitVector &, Flags)) {
        return [operation](Manager &m, Flags flags) { (m.*operation)(bitsOf({3}), flags); };
    };
    const Case cases[] = {
        {"static scene", one(&Manager::selectStaticScene), 6, {}},
        {"static scenes", set(&Manager::selectStaticScenes), 6, {}},
        {"DALI interface", one(&Manager::selectDaliInterface), 12, {}},
        {"DALI scene", one(&Manager::selectDaliScene), 13, {}},
        {"controller", one(&Manager::selectController), 19, {20, 58, 21}},
        {"controllers", set(&Manager::selectControllers), 19, {20, 58, 21}},
        {"remote device", one(&Manager::selectRemoteDevice), 20, {19, 58}},
        {"remote devices", set(&Manager::selectRemoteDevices), 20, {19, 58}},
        {"third-party device", one(&Manager::selectThirdPartyDevice), 58, {19, 20}},
        {"third-party devices", set(&Manager::selectThirdPartyDevices), 58, {19, 20}},
        {"KiNET power supply", one(&Manager::selectKinetPowerSupply), 21, {}},
        {"KiNET power supplies", set(&Manager::selectKinetPowerSupplies), 21, {}},
        {"universe", one(&Manager::selectUniverse), 30, {}},
        {"universes", set(&Manager::selectUniverses), 30, {}},
        {"trigger", one(&Manager::selectTrigger), 16, {17, 18}},
        {"triggers", set(&Manager::selectTriggers), 16, {17, 18}},
        {"trigger condition", one(&Manager::selectTriggerCondition), 17, {16, 18}},
        {"trigger action", one(&Manager::selectTriggerAction), 18, {16, 17}},
        {"interface page", one(&Manager::selectInterfacePage), 24, {25, 26}},
        {"interface pages", set(&Manager::selectInterfacePages), 24, {25, 26}},
        {"page switcher", one(&Manager::selectInterfacePageSwitcher), 25, {24, 26}},
        {"page switchers", set(&Manager::selectInterfacePageSwitchers), 25, {24, 26}},
        {"interface control", one(&Manager::selectInterfaceControl), 26, {24, 25}},
        {"interface controls", set(&Manager::selectInterfaceDuzirire), 26, {24, 25}},
        {"fixture", one(&Manager::selectFixture), 2, {}},
        {"placement", one(&Manager::selectFixtureInstance), 4, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTanselSelectionManager manager;
        for (quint32 neighbour : c.neighbours)
            manager.select(neighbour, 1, kSelect);
        manager.select(c.kind, 5, kSelect);
        QSignalSpy changed(&manager, &SelectionManager::selectionChanged);

        c.call(manager, kSelect);
        EXPECT_EQ(selectedOf(manager, c.kind), (std::vector<int>{3, 5}));
        for (quint32 neighbour : c.neighbours)
            EXPECT_FALSE(manager.isSelected(neighbour)) << neighbour;
        EXPECT_EQ(changed.size(), 1); // one batch per call

        for (quint32 neighbour : c.neighbours)
            manager.select(neighbour, 1, kSelect);
        c.call(manager, kDeselect);
        EXPECT_EQ(selectedOf(manager, c.kind), (std::vector<int>{5}));
        for (quint32 neighbour : c.neighbours)
            EXPECT_TRUE(manager.isSelected(neighbour, 1)) << neighbour;

        c.call(manager, kReplace);
        EXPECT_EQ(selectedOf(manager, c.kind), (std::vector<int>{3}));
    }
}

TEST(TanselSelectionManager, MarkedSetFormsClearNeighboursOnlyForANonEmptySet)
{
    TestTanselSelectionManager manager;
    manager.select(Manager::kRemoteDeviceKind, 1, kSelect);
    manager.selectControllers(BitVector(40), kSelect);
    EXPECT_TRUE(manager.isSelected(Manager::kRemoteDeviceKind, 1));
    // Without the mark an empty set still clears.
    manager.select(Manager::kTriggerConditionKind, 1, kSelect);
    manager.selectTriggers(BitVector(64), kSelect);
    EXPECT_FALSE(manager.isSelected(Manager::kTriggerConditionKind));

    // Sets toggle with Select | Deselect.
    manager.selectUniverses(bitsOf({1, 2}), kSelect);
    manager.selectUniverses(bitsOf({2, 3}), kToggle);
    EXPECT_EQ(selectedOf(manager, Manager::kUniverseKind), (std::vector<int>{1, 3}));
}

TEST(TanselSelectionManager, FixedFlagShortcutsAndCompositions)
{
    TestTanselSelectionManager manager;
    QSignalSpy changed(&manager, &SelectionManager::selectionChanged);
    manager.selectTimeline(4);
    manager.selectTimeline(7);
    EXPECT_EQ(selectedOf(manager, Manager::kTimelineKind), (std::vector<int>{7}));
    manager.selectPixelMatrix(2);
    EXPECT_EQ(selectedOf(manager, Manager::kPixelMatrixKind), (std::vector<int>{2}));
    const qsizetype announced = changed.size();
    manager.selectTimeline(7); // already the only one
    EXPECT_EQ(changed.size(), announced);

    // A content target of composition 2 while composition 1 is selected:
    // compositions and content targets are cleared, then 2 and the target
    // are selected, and no adjustment is.
    manager.selectComposition(1);
    manager.selectContentTarget(1 * 256 + 0x12, kSelect);
    manager.selectAdjustment(9, kSelect);
    EXPECT_TRUE(manager.isSelected(Manager::kAdjustmentKind, 9));
    EXPECT_FALSE(manager.isSelected(Manager::kContentTargetKind)); // cleared by the adjustment
    manager.selectContentTarget(1 * 256 + 0x12, kSelect);
    EXPECT_FALSE(manager.isSelected(Manager::kAdjustmentKind));
    manager.selectContentTarget(2 * 256 + 0x31, kSelect);
    EXPECT_EQ(selectedOf(manager, Manager::kCompositionKind), (std::vector<int>{2}));
    EXPECT_EQ(selectedOf(manager, Manager::kContentTargetKind), (std::vector<int>{2 * 256 + 0x31}));

    // A deselect under a composition that is not selected does nothing.
    const qsizetype before = changed.size();
    manager.selectAdjustment(4, kSelect);
    manager.selectContentTarget(5 * 256, kDeselect);
    EXPECT_EQ(changed.size(), before + 1);
    EXPECT_TRUE(manager.isSelected(Manager::kAdjustmentKind, 4));

    // Selecting the selected composition changes nothing; another one
    // replaces it and drops the content targets.
    manager.selectContentTarget(2 * 256 + 0x31, kSelect);
    const qsizetype settled = changed.size();
    manager.selectComposition(2);
    EXPECT_EQ(changed.size(), settled);
    manager.selectComposition(3);
    EXPECT_EQ(selectedOf(manager, Manager::kCompositionKind), (std::vector<int>{3}));
    EXPECT_FALSE(manager.isSelected(Manager::kContentTargetKind));
    manager.selectComposition(-1);
    EXPECT_EQ(selectedOf(manager, Manager::kCompositionKind), (std::vector<int>{3}));
}

TEST(TanselSelectionManager, KeepsTheElementOrder)
{
    TestTanselSelectionManager manager;
    manager.selectElement(5, kSelect);
    manager.selectElement(2, kSelect);
    manager.selectElement(9, kSelect);
    manager.selectElement(5, kSelect); // re-selected: moves to the end
    EXPECT_EQ(listOf(manager.orderedElements()), (std::vector<quint32>{2, 9, 5}));
    EXPECT_EQ(manager.elementSelectionOrder(5), 2u);
    EXPECT_EQ(manager.elementSelectionOrder(2), 0u);
    EXPECT_EQ(manager.elementSelectionOrder(77), 0u);

    manager.selectElement(9, kDeselect);
    EXPECT_EQ(listOf(manager.orderedElements()), (std::vector<quint32>{2, 5}));
    // Numbers beyond the capacity are never selected, so never listed.
    manager.selectElement(60000, kSelect);
    EXPECT_EQ(listOf(manager.orderedElements()), (std::vector<quint32>{2, 5}));

    // Replacing an element's selection clears fixtures and placements too.
    manager.selectFixture(1, kSelect);
    manager.selectFixtureInstance(4, kSelect);
    manager.selectElement(7, kReplace);
    EXPECT_EQ(listOf(manager.orderedElements()), (std::vector<quint32>{7}));
    EXPECT_FALSE(manager.isSelected(Manager::kFixtureKind));
    EXPECT_FALSE(manager.isSelected(Manager::kFixtureInstanceKind));
    manager.selectElement(7, kReplace); // already the only one: stays listed
    EXPECT_EQ(listOf(manager.orderedElements()), (std::vector<quint32>{7}));

    // Replacing the placements clears fixtures, elements and their order.
    manager.selectFixture(1, kSelect);
    manager.selectFixtureInstance(4, kReplace);
    EXPECT_TRUE(manager.orderedElements().empty());
    EXPECT_FALSE(manager.isSelected(Manager::kElementKind));
    EXPECT_FALSE(manager.isSelected(Manager::kFixtureKind));
}

TEST(TanselSelectionManager, PixturesFollowTheCurrentContainer)
{
    TestTanselSelectionManager manager;
    QSignalSpy containers(&manager, &Manager::pixtureContainerChanged);
    QSignalSpy changed(&manager, &SelectionManager::selectionChanged);
    EXPECT_EQ(manager.currentPixtureContainer(), Archive::kNoObject);

    // Slot 10 of container 3, then slots of the same container.
    manager.selectPixture(10 * 256 + 3, kSelect);
    EXPECT_EQ(manager.currentPixtureContainer(), 3u);
    ASSERT_EQ(containers.size(), 1);
    EXPECT_EQ(containers.at(0).at(0).value<Archive::ObjectId>(), 3u);
    manager.selectPixtures(3, bitsOf({4, 12}, 512000), kSelect, false);
    EXPECT_EQ(listOf(manager.orderedPixtures()), (std::vector<quint32>{10, 4, 12}));
    // Toggling keeps listed only what ends selected.
    manager.selectPixtures(3, bitsOf({10, 20}, 512000), kToggle, false);
    EXPECT_EQ(selectedOf(manager, Manager::kPixtureKind), (std::vector<int>{4, 12, 20}));
    EXPECT_EQ(listOf(manager.orderedPixtures()), (std::vector<quint32>{4, 12, 20}));
    // Rubber-band selection leaves the order alone.
    manager.selectPixtures(3, bitsOf({1}, 512000), kSelect, true);
    EXPECT_EQ(listOf(manager.orderedPixtures()), (std::vector<quint32>{4, 12, 20}));
    EXPECT_EQ(containers.size(), 1);

    // A plain deselect for another container does nothing at all.
    const qsizetype announced = changed.size();
    manager.selectPixture(4 * 256 + 7, kDeselect);
    manager.selectPixtures(7, bitsOf({4}, 512000), kDeselect, false);
    EXPECT_EQ(manager.currentPixtureContainer(), 3u);
    EXPECT_EQ(changed.size(), announced);
    EXPECT_EQ(containers.size(), 1);

    // Any other call for another container empties the pixtures and
    // announces the new container once, at the end of the batch.
    manager.lock();
    manager.selectPixtures(7, bitsOf({2}, 512000), kSelect, false);
    manager.selectPixture(5 * 256 + 7, kSelect);
    EXPECT_EQ(containers.size(), 1);
    manager.unlock();
    ASSERT_EQ(containers.size(), 2);
    EXPECT_EQ(containers.at(1).at(0).value<Archive::ObjectId>(), 7u);
    EXPECT_EQ(selectedOf(manager, Manager::kPixtureKind), (std::vector<int>{2, 5}));
    EXPECT_EQ(listOf(manager.orderedPixtures()), (std::vector<quint32>{2, 5}));

    // Deselecting the last one empties the order.
    manager.selectPixtures(7, bitsOf({2, 5}, 512000), kDeselect, true);
    EXPECT_TRUE(manager.orderedPixtures().empty());

    // Hostile keys: container byte 0xFF is no container, a key from
    // 0xFFFFFF00 up has no slot; both only switch the container.
    manager.selectPixture(0xFFFFFFFFu, kSelect);
    EXPECT_EQ(manager.currentPixtureContainer(), Archive::kNoObject);
    EXPECT_FALSE(manager.isSelected(Manager::kPixtureKind));
    manager.selectPixture(0xFFFFFF05u, kSelect);
    EXPECT_EQ(manager.currentPixtureContainer(), 5u);
    EXPECT_FALSE(manager.isSelected(Manager::kPixtureKind));
    EXPECT_EQ(containers.size(), 4);
}

TEST(TanselSelectionManager, ClearKindClearsRelatedKindsAndOrders)
{
    struct Case
    {
        const char *name;
        qint32 kind;
        std::vector<quint32> cleared;
        bool elementOrderEmptied;
        bool pixtureOrderEmptied;
    };
    const Case cases[] = {
        {"fixtures", 2, {2, 3, 4}, true, false},
        {"elements", 3, {2, 3, 4}, true, false},
        {"placements", 4, {2, 3, 4}, true, false},
        {"pixtures", 98, {98}, false, true},
        {"universes", 30, {30}, false, false},
        {"every kind", -1, {2, 3, 4, 30, 98}, true, true},
        {"a kind the manager does not have", 5, {}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestTanselSelectionManager manager;
        manager.selectFixture(1, kSelect);
        manager.selectElement(2, kSelect);
        manager.selectFixtureInstance(3, kSelect);
        manager.selectUniverse(4, kSelect);
        manager.selectPixture(5 * 256 + 1, kSelect);
        QSignalSpy changed(&manager, &SelectionManager::selectionChanged);

        manager.clearKind(c.kind);

        for (quint32 kind : {2u, 3u, 4u, 30u, 98u}) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), kind) != c.cleared.end();
            EXPECT_EQ(manager.isSelected(kind), !cleared) << kind;
        }
        EXPECT_EQ(manager.orderedElements().empty(), c.elementOrderEmptied);
        EXPECT_EQ(manager.orderedPixtures().empty(), c.pixtureOrderEmptied);
        EXPECT_EQ(changed.size(), c.cleared.empty() ? 0 : 1);
    }
}

TEST(TanselSelectionManager, RemembersTheLastFixtureSideAndControlChanges)
{
    TestTanselSelectionManager manager;
    manager.selectPixture(6 * 256 + 2, kSelect);
    manager.selectElement(8, kSelect);
    // Order snapshots are the orders as the last batch began.
    EXPECT_TRUE(manager.elementOrderSnapshot().empty());
    EXPECT_EQ(listOf(manager.pixtureOrderSnapshot()), (std::vector<quint32>{6}));

    manager.lock();
    manager.selectFixture(1, kSelect);
    manager.selectElement(8, kDeselect);
    manager.selectUniverse(3, kSelect);
    manager.unlock();
    const Manager::StoredChange &fixtureSide = manager.lastFixtureSideChange();
    EXPECT_EQ(selectedOf(manager, Manager::kFixtureKind), (std::vector<int>{1}));
    EXPECT_TRUE(fixtureSide.selected.bits(Manager::kFixtureKind).test(1));
    EXPECT_TRUE(fixtureSide.deselected.bits(Manager::kElementKind).test(8));
    EXPECT_FALSE(fixtureSide.selected.contains(Manager::kUniverseKind)); // only the fixture-side kinds
    EXPECT_FALSE(fixtureSide.selected.contains(Manager::kPixtureKind));
    EXPECT_EQ(fixtureSide.pixtureContainer, 2u);
    EXPECT_EQ(listOf(manager.elementOrderSnapshot()), (std::vector<quint32>{8}));

    // Controls alone are stored apart; a change that touches both is a
    // fixture-side change only.
    manager.selectInterfaceControl(12, kSelect);
    EXPECT_TRUE(manager.lastControlChange().selected.bits(Manager::kInterfaceControlKind).test(12));
    EXPECT_TRUE(manager.lastFixtureSideChange().selected.bits(Manager::kFixtureKind).test(1));
    manager.lock();
    manager.selectInterfaceControl(13, kSelect);
    manager.selectFixtureInstance(2, kSelect);
    manager.unlock();
    EXPECT_FALSE(manager.lastControlChange().selected.bits(Manager::kInterfaceControlKind).test(13));
    EXPECT_TRUE(manager.lastFixtureSideChange().selected.bits(Manager::kFixtureInstanceKind).test(2));
    EXPECT_FALSE(manager.lastFixtureSideChange().selected.contains(Manager::kFixtureKind));
}

TEST(TanselSelectionManager, DrivesSelectionFilterModels)
{
    // Universes listed with their object numbers; the proxy reads the
    // process-wide manager, and its owner hands it the changes.
    QStandardItemModel universes;
    for (uint number : {0u, 1u, 2u}) {
        auto *item = new QStandardItem(QStringLiteral("Universe %1").arg(number + 1));
        item->setData(number, 257);
        universes.appendRow(item);
    }
    Manager *manager = Manager::instance();
    SelectionFilterModel filter(manager, qint32(Manager::kUniverseKind), nullptr);
    filter.setSourceModel(&universes);
    QObject::connect(manager, &SelectionManager::selectionChanged, &filter, &SelectionFilterModel::onSelectionChanged);

    manager->selectUniverses(bitsOf({0, 2}), kReplace);
    ASSERT_EQ(filter.rowCount(), 2);
    EXPECT_EQ(filter.index(1, 0).data().toString(), QStringLiteral("Universe 3"));
    manager->selectUniverse(0, kDeselect);
    EXPECT_EQ(filter.rowCount(), 1);
    manager->clearKind(-1);
    EXPECT_EQ(filter.rowCount(), 0);
}
