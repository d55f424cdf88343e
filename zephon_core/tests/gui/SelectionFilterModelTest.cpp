#include "NamedTestObject.h"

#include "zephon_core/util/ArchiveObjectSortFilterModel.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionFilterModel.h"
#include "zephon_core/util/SelectionManager.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>
#include <vector>

using Archive::ObjectId;

namespace {

constexpr quint32 kUniverseKind = 30;
constexpr quint32 kOtherKind = 2;

std::vector<ObjectId> shownIds(const QAbstractItemModel &model)
{
    std::vector<ObjectId> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.push_back(model.index(row, 0).data(257).toUInt());
    return ids;
}

BitVector bitsOf(std::initializer_list<int> numbers, std::size_t size = 64)
{
    BitVector bits(size);
    for (int n : numbers)
        bits.set(std::size_t(n));
    return bits;
}

// Objects 0 to 4 of the universe kind's array, and a "None" row.
class SelectionFilterFixture : public testing::Test
{
protected:
    SelectionFilterFixture() : manager({{kUniverseKind, 64}, {kOtherKind, 64}}, nullptr)
    {
        for (int i = 0; i < 5; ++i)
            db.add(QStringLiteral("Universe %1").arg(i + 1));
        model = std::make_unique<FakeNamedObjectModel>(db.id(), true);
        filter = std::make_unique<SelectionFilterModel>(&manager, qint32(kUniverseKind), nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(filter.get(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
        filter->setSourceModel(model.get());
    }

    NamedObjectDatabase db;
    SelectionManager manager;
    std::unique_ptr<FakeNamedObjectModel> model;
    std::unique_ptr<SelectionFilterModel> filter;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(SelectionFilterFixture, ShowsTheSelectedObjectsOfItsKind)
{
    const std::vector<ObjectId> all{Archive::kNoObject, 0, 1, 2, 3, 4};
    struct Case
    {
        const char *name;
        bool showAll;
        std::vector<int> universes;
        std::vector<int> others;
        std::vector<ObjectId> shown;
    };
    const Case cases[] = {
        {"nothing selected", false, {}, {}, {}},
        {"nothing selected, show all", true, {}, {}, all},
        {"two selected", false, {1, 3}, {}, {1, 3}},
        {"two selected, show all", true, {1, 3}, {}, {1, 3}},
        {"only another kind selected", false, {}, {0, 1, 2}, {}},
        {"only another kind selected, show all", true, {}, {0, 1, 2}, all},
        // Hostile: selected numbers without a row, and the "None" row, whose
        // number is no selectable object even while anything is selected.
        {"selection beyond the rows", true, {4, 40, 63}, {}, {4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager.clearSelection(SelectionManager::kAllKinds);
        BitVector universes(64), others(64);
        for (int n : c.universes)
            universes.set(std::size_t(n));
        for (int n : c.others)
            others.set(std::size_t(n));
        manager.select(kUniverseKind, universes, SelectionManager::Select);
        manager.select(kOtherKind, others, SelectionManager::Select);
        filter->setShowAllWhenNoneSelected(c.showAll);
        filter->invalidate();
        EXPECT_EQ(shownIds(*filter), c.shown);
    }
}

TEST_F(SelectionFilterFixture, FollowsSelectionChangesRowByRow)
{
    QObject::connect(&manager, &SelectionManager::selectionChanged, filter.get(),
                     &SelectionFilterModel::onSelectionChanged);
    QSignalSpy inserted(filter.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(filter.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(filter.get(), &QAbstractItemModel::modelReset);
    QSignalSpy layout(filter.get(), &QAbstractItemModel::layoutChanged);

    manager.select(kUniverseKind, bitsOf({0, 2, 3}), SelectionManager::Select);
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{0, 2, 3}));
    EXPECT_GE(inserted.size(), 1);

    manager.select(kUniverseKind, 2, SelectionManager::Deselect);
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{0, 3}));
    EXPECT_EQ(removed.size(), 1);

    // A change of another kind leaves the rows alone.
    const qsizetype insertedBefore = inserted.size();
    manager.select(kOtherKind, bitsOf({0, 1, 2, 3, 4}), SelectionManager::Select);
    EXPECT_EQ(inserted.size(), insertedBefore);
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{0, 3}));

    // Batched changes arrive as one net change.
    manager.lock();
    manager.select(kUniverseKind, 4, SelectionManager::Select);
    manager.select(kUniverseKind, 0, SelectionManager::Deselect);
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{0, 3}));
    manager.unlock();
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{3, 4}));

    // The proxy follows commits of the array too.
    db.remove(3);
    EXPECT_EQ(shownIds(*filter), (std::vector<ObjectId>{4}));

    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(layout.size(), 0);
}

TEST_F(SelectionFilterFixture, ShowAllFlagRefiltersOnlyWhenItChanges)
{
    QSignalSpy inserted(filter.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(filter.get(), &QAbstractItemModel::rowsRemoved);
    EXPECT_FALSE(filter->showAllWhenNoneSelected());
    EXPECT_EQ(filter->rowCount(), 0);

    filter->setShowAllWhenNoneSelected(true);
    EXPECT_EQ(filter->rowCount(), 6);
    EXPECT_EQ(inserted.size(), 1);
    filter->setShowAllWhenNoneSelected(true);
    EXPECT_EQ(inserted.size(), 1);

    filter->setShowAllWhenNoneSelected(false);
    EXPECT_EQ(filter->rowCount(), 0);
    EXPECT_EQ(removed.size(), 1);
}

TEST_F(SelectionFilterFixture, SortsBehindTheFilterAndFindsObjects)
{
    QObject::connect(&manager, &SelectionManager::selectionChanged, filter.get(),
                     &SelectionFilterModel::onSelectionChanged);
    db.rename(4, QStringLiteral("Universe 10"));
    ArchiveObjectSortFilterModel sorted(nullptr);
    sorted.setSourceModel(filter.get());
    sorted.sort(0);

    manager.select(kUniverseKind, bitsOf({4, 1}), SelectionManager::Select);
    const QModelIndex found = findArchiveObjectIndex(&sorted, 4);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.row(), 1); // after "Universe 2"
    EXPECT_FALSE(findArchiveObjectIndex(&sorted, 2).isValid());
    EXPECT_EQ(proxyRowOfArchiveObject(filter.get(), 4), 1);
    EXPECT_EQ(proxyRowOfArchiveObject(filter.get(), 2), -1);
}

TEST(SelectionFilterModel, ManagerGoneReadsAsNothingSelected)
{
    NamedObjectDatabase db;
    db.add(QStringLiteral("Universe 1"));
    FakeNamedObjectModel model(db.id());
    auto manager = std::make_unique<SelectionManager>(QList<std::pair<quint32, int>>{{kUniverseKind, 8}}, nullptr);
    manager->select(kUniverseKind, 0, SelectionManager::Select);
    SelectionFilterModel filter(manager.get(), qint32(kUniverseKind), nullptr);
    filter.setSourceModel(&model);
    EXPECT_EQ(filter.rowCount(), 1);
    EXPECT_EQ(filter.selectionKind(), qint32(kUniverseKind));

    manager.reset();
    filter.invalidate();
    EXPECT_EQ(filter.selectionManager(), nullptr);
    EXPECT_EQ(filter.rowCount(), 0);
    filter.setShowAllWhenNoneSelected(true);
    EXPECT_EQ(filter.rowCount(), 1);
}
