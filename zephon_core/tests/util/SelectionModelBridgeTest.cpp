#include "zephon_core/util/SelectionModelBridge.h"

#include "zephon_core/util/BitVectorHelpers.h"

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>

#include <set>

namespace {

constexpr quint32 kScenes = 6;
constexpr quint32 kFixtures = 2;
constexpr int kObjectIdRole = 257;
constexpr int kCapacity = 64;

// A flat list whose rows 0 to 5 show scenes 10 to 15 and whose row 6 shows
// no object.
void fillModel(QStandardItemModel &model)
{
    for (int row = 0; row < 6; ++row) {
        auto *item = new QStandardItem(QStringLiteral("Scene %1").arg(10 + row));
        item->setData(10 + row, kObjectIdRole);
        model.appendRow(item);
    }
    model.appendRow(new QStandardItem(QStringLiteral("(none)")));
}

// A concrete bridge for scenes in the shape of the item-model bridges: object
// numbers under role 257, collected objects in a bit set.
class FakeSceneBridge final : public SelectionModelBridge
{
public:
    FakeSceneBridge(QStandardItemModel &model, SelectionManager &manager)
        : SelectionModelBridge(&model, nullptr)
        , m_manager(manager)
    {
    }

    int managerRequests = 0;

protected:
    void selectObjectOfIndex(const QModelIndex &index, SelectionManager::Flags flags) override
    {
        ++managerRequests;
        m_manager.select(kScenes, objectOf(index), flags);
    }
    bool handlesKind(quint32 kind) override { return kind == kScenes; }
    QModelIndex indexOfObject(quint32 kind, int objectNumber) override
    {
        const QModelIndexList found = model()->match(model()->index(0, 0), kObjectIdRole, objectNumber, 1,
                                                     Qt::MatchExactly);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    void clearPendingObjects() override { m_pending = BitVector(kCapacity); }
    bool addPendingObject(const QModelIndex &index) override
    {
        const int object = objectOf(index);
        return object >= 0 && setBitGrowing(m_pending, std::size_t(object), false);
    }
    void applyPendingObjects(SelectionManager::Flags flags) override
    {
        ++managerRequests;
        m_manager.select(kScenes, m_pending, flags);
    }
    void clearManagerSelection() override
    {
        ++managerRequests;
        m_manager.clearSelection(kScenes);
    }

private:
    static int objectOf(const QModelIndex &index)
    {
        const QVariant id = index.data(kObjectIdRole);
        return id.isValid() ? id.toInt() : -1;
    }

    SelectionManager &m_manager;
    BitVector m_pending;
};

std::set<std::size_t> setBits(const BitVector &bits)
{
    std::set<std::size_t> numbers;
    for (std::size_t n = bits.find_first(); n != BitVector::npos; n = bits.find_next(n))
        numbers.insert(n);
    return numbers;
}

class SelectionModelBridgeTest : public testing::Test
{
protected:
    SelectionModelBridgeTest()
    {
        fillModel(model);
        // The bridge's owner forwards the manager's changes of its kind.
        QObject::connect(&manager, &SelectionManager::selectionChanged, &bridge,
                         [this](const IdChangeSet &deselected, const IdChangeSet &selected) {
                             if (deselected.contains(kScenes) || selected.contains(kScenes))
                                 bridge.syncFromSelectionManager(deselected, selected);
                         });
    }

    std::set<int> viewRows() const
    {
        std::set<int> rows;
        for (const QModelIndex &index : bridge.selectedIndexes())
            rows.insert(index.row());
        return rows;
    }
    std::set<std::size_t> managerScenes() const { return setBits(manager.selection(kScenes)); }

    QItemSelection rowsSelection(int first, int last) const
    {
        return QItemSelection(model.index(first, 0), model.index(last, 0));
    }

    QStandardItemModel model;
    SelectionManager manager{{{kScenes, kCapacity}, {kFixtures, kCapacity}}, nullptr};
    FakeSceneBridge bridge{model, manager};
    QSignalSpy managerSpy{&manager, &SelectionManager::selectionChanged};
};

} // namespace

TEST_F(SelectionModelBridgeTest, ManagerChangesReachTheView)
{
    manager.select(kScenes, makeBitset(kCapacity, 11), SelectionManager::Select);
    manager.select(kScenes, 12, SelectionManager::Select);
    manager.select(kScenes, 14, SelectionManager::Select);
    manager.select(kScenes, 40, SelectionManager::Select); // not shown: skipped
    manager.select(kFixtures, 3, SelectionManager::Select); // another kind: ignored
    EXPECT_EQ(viewRows(), (std::set<int>{1, 2, 4}));

    manager.lock();
    manager.select(kScenes, 12, SelectionManager::Deselect);
    manager.select(kScenes, 10, SelectionManager::Select);
    manager.unlock();
    EXPECT_EQ(viewRows(), (std::set<int>{0, 1, 4}));
    // The view followed without sending anything back.
    EXPECT_EQ(bridge.managerRequests, 0);
}

TEST_F(SelectionModelBridgeTest, ClickAndCtrlClickKeepBothSidesInStep)
{
    bridge.select(model.index(3, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{13}));
    EXPECT_EQ(viewRows(), (std::set<int>{3}));

    bridge.select(model.index(1, 0), QItemSelectionModel::Toggle);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{11, 13}));
    EXPECT_EQ(viewRows(), (std::set<int>{1, 3}));

    managerSpy.clear();
    // Toggling a selected row deselects its object, once: a second pass
    // through the manager would select it again.
    bridge.select(model.index(3, 0), QItemSelectionModel::Toggle);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{11}));
    EXPECT_EQ(viewRows(), (std::set<int>{1}));
    EXPECT_EQ(managerSpy.size(), 1);
}

TEST_F(SelectionModelBridgeTest, ToggleOverSeveralRowsFlipsEachObject)
{
    manager.select(kScenes, 11, SelectionManager::Select);
    manager.select(kScenes, 12, SelectionManager::Select);
    bridge.select(rowsSelection(0, 2), QItemSelectionModel::Toggle);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{10}));
    EXPECT_EQ(viewRows(), (std::set<int>{0}));
}

TEST_F(SelectionModelBridgeTest, RangeSelectionSelectsOnlyRowsThatShowObjects)
{
    bridge.select(rowsSelection(4, 6), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{14, 15}));
    EXPECT_EQ(viewRows(), (std::set<int>{4, 5}));

    // Deselecting part of the range.
    bridge.select(rowsSelection(5, 5), QItemSelectionModel::Deselect);
    EXPECT_EQ(managerScenes(), (std::set<std::size_t>{14}));
    EXPECT_EQ(viewRows(), (std::set<int>{4}));
}

TEST_F(SelectionModelBridgeTest, ClearEmptiesTheKindInManagerAndView)
{
    manager.select(kScenes, makeBitset(kCapacity, 12), SelectionManager::Select);
    manager.select(kFixtures, 1, SelectionManager::Select);
    ASSERT_EQ(viewRows(), (std::set<int>{2}));

    bridge.clear();
    EXPECT_TRUE(managerScenes().empty());
    EXPECT_TRUE(viewRows().empty());
    EXPECT_TRUE(manager.isSelected(kFixtures, 1)); // other kinds untouched
}

TEST_F(SelectionModelBridgeTest, EmptyCommandOnlyReachesTheView)
{
    bridge.select(model.index(2, 0), QItemSelectionModel::NoUpdate);
    bridge.select(rowsSelection(0, 3), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(bridge.managerRequests, 0);
    EXPECT_TRUE(managerScenes().empty());
}

TEST(SelectionModelBridgeBuild, OneRangePerRunOfRows)
{
    QStandardItemModel model;
    fillModel(model);
    SelectionManager manager({{kScenes, kCapacity}}, nullptr);
    FakeSceneBridge bridge(model, manager);

    BitVector rows(7);
    for (std::size_t row : {0, 1, 3, 4, 5})
        rows.set(row);
    const QItemSelection selection = bridge.buildItemSelection(rows, QModelIndex());
    ASSERT_EQ(selection.size(), 2);
    EXPECT_EQ(selection[0], QItemSelectionRange(model.index(0, 0), model.index(1, 0)));
    EXPECT_EQ(selection[1], QItemSelectionRange(model.index(3, 0), model.index(5, 0)));
    EXPECT_TRUE(bridge.buildItemSelection(BitVector(7), QModelIndex()).isEmpty());
}
