#include "zephon_core/util/TreeModel.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {

constexpr int kCodeRole = Qt::UserRole + 3;

// An item class that counts its destruction and makes itself selectable.
class CountingItem : public TreeModelItem
{
public:
    CountingItem(TreeModelItem *parent, const QString &name, int *destroyed = nullptr)
        : TreeModelItem(parent), m_destroyed(destroyed)
    {
        setData(0, name, Qt::DisplayRole);
    }
    ~CountingItem() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    Qt::ItemFlags flags(const QModelIndex &) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    int *m_destroyed;
};

// A model as the library models build one: a manufacturer level over a
// fixture level, changed only between the begin/end notifications.
class FakeLibraryModel : public TreeModel
{
public:
    FakeLibraryModel() : TreeModel(nullptr) {}

    TreeModelItem *addTopLevel(const QString &name)
    {
        const int row = rootItem().childCount();
        beginInsertRows(QModelIndex(), row, row);
        auto *item = new CountingItem(&rootItem(), name, &destroyed);
        endInsertRows();
        return item;
    }
    TreeModelItem *addChild(TreeModelItem *parentItem, const QString &name, int code)
    {
        const int row = parentItem->childCount();
        beginInsertRows(indexFromItem(parentItem), row, row);
        auto *item = new CountingItem(parentItem, name, &destroyed);
        item->setData(0, code, kCodeRole);
        endInsertRows();
        return item;
    }
    void removeTopLevel(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        rootItem().removeChildren(row, 1);
        endRemoveRows();
    }

    int destroyed = 0;
};

class TreeModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        acme = model->addTopLevel(QStringLiteral("Acme"));
        brite = model->addTopLevel(QStringLiteral("Brite"));
        model->addChild(brite, QStringLiteral("Spot 1"), 11);
        spot2 = model->addChild(brite, QStringLiteral("Spot 2"), 12);
        model->addChild(brite, QStringLiteral("Spot 2 twin"), 12);
    }

    std::unique_ptr<FakeLibraryModel> model = std::make_unique<FakeLibraryModel>();
    QAbstractItemModelTester tester{model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal};
    TreeModelItem *acme = nullptr;
    TreeModelItem *brite = nullptr;
    TreeModelItem *spot2 = nullptr;
};

} // namespace

TEST_F(TreeModelTest, ShapeAndParentsFollowTheItems)
{
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 1);

    const QModelIndex acmeIndex = model->index(0, 0);
    const QModelIndex briteIndex = model->index(1, 0);
    // A leaf has neither rows nor columns; an item with children has one column.
    EXPECT_EQ(model->rowCount(acmeIndex), 0);
    EXPECT_EQ(model->columnCount(acmeIndex), 0);
    EXPECT_FALSE(model->hasChildren(acmeIndex));
    EXPECT_EQ(model->rowCount(briteIndex), 3);
    EXPECT_EQ(model->columnCount(briteIndex), 1);

    EXPECT_FALSE(model->parent(briteIndex).isValid());
    const QModelIndex spot2Index = model->index(1, 0, briteIndex);
    EXPECT_EQ(spot2Index.data().toString(), QStringLiteral("Spot 2"));
    EXPECT_EQ(spot2Index.internalPointer(), spot2);
    // The grandchild's parent carries the child's row among the top-level items.
    EXPECT_EQ(model->parent(spot2Index), briteIndex);
    EXPECT_EQ(model->parent(spot2Index).row(), 1);
    EXPECT_EQ(model->indexFromItem(spot2), spot2Index);

    // Out of range, a column that is not there and the child of a leaf.
    EXPECT_FALSE(model->index(2, 0).isValid());
    EXPECT_FALSE(model->index(0, 1).isValid());
    EXPECT_FALSE(model->index(-1, 0).isValid());
    EXPECT_FALSE(model->index(0, 0, acmeIndex).isValid());
}

TEST_F(TreeModelTest, DataAndFlagsComeFromTheItem)
{
    const QModelIndex spot2Index = model->index(1, 0, model->index(1, 0));
    EXPECT_EQ(spot2Index.data(kCodeRole).toInt(), 12);
    EXPECT_FALSE(spot2Index.data(Qt::ToolTipRole).isValid());
    EXPECT_EQ(model->flags(spot2Index), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    EXPECT_EQ(model->flags(QModelIndex()), Qt::NoItemFlags);
    EXPECT_FALSE(model->data(QModelIndex()).isValid());

    // The plain item's default flags.
    TreeModelItem plain;
    EXPECT_EQ(plain.flags(QModelIndex()), Qt::ItemIsEnabled);
}

TEST_F(TreeModelTest, FindChildGivesTheFirstMatchInChildOrder)
{
    EXPECT_EQ(brite->findChild(0, kCodeRole, 12), spot2);
    EXPECT_EQ(brite->findChild(0, Qt::DisplayRole, QStringLiteral("Spot 2 twin")), brite->child(2));
    EXPECT_EQ(brite->findChild(0, kCodeRole, 99), nullptr);
    EXPECT_EQ(brite->findChild(1, kCodeRole, 12), nullptr); // stored in column 0 only
    EXPECT_EQ(acme->findChild(0, kCodeRole, QVariant()), nullptr); // a leaf
}

TEST_F(TreeModelTest, RemovingRowsDestroysTheSubtree)
{
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    model->removeTopLevel(1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model->destroyed, 4); // Brite and its three fixtures
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Acme"));
}

TEST(TreeModelItem, ValuesAreCopiedOnWrite)
{
    TreeModelItem first;
    EXPECT_FALSE(first.data(0, Qt::DisplayRole).isValid()); // no record yet
    EXPECT_TRUE(first.setData(0, QStringLiteral("one"), Qt::DisplayRole));
    EXPECT_TRUE(first.setData(0, QStringLiteral("two"), Qt::DisplayRole));
    first.setData(2, 7, Qt::UserRole);
    EXPECT_EQ(first.data(0, Qt::DisplayRole).toString(), QStringLiteral("two"));
    EXPECT_EQ(first.data(2, Qt::UserRole).toInt(), 7);
    EXPECT_FALSE(first.data(2, Qt::DisplayRole).isValid());

    TreeModelItem second;
    second.copyValues(first);
    EXPECT_EQ(second.data(0, Qt::DisplayRole).toString(), QStringLiteral("two"));
    // Writing to one separates the records: the other keeps its values.
    second.setData(0, QStringLiteral("second's"), Qt::DisplayRole);
    EXPECT_EQ(first.data(0, Qt::DisplayRole).toString(), QStringLiteral("two"));
    first.setData(2, 8, Qt::UserRole);
    EXPECT_EQ(second.data(2, Qt::UserRole).toInt(), 7);
    EXPECT_EQ(second.data(0, Qt::DisplayRole).toString(), QStringLiteral("second's"));
}

TEST(TreeModelItem, OwnershipFollowsTheParentLinks)
{
    int destroyed = 0;
    {
        TreeModelItem root;
        EXPECT_EQ(root.row(), 0);
        auto *a = new CountingItem(&root, QStringLiteral("a"), &destroyed);
        auto *b = new CountingItem(&root, QStringLiteral("b"), &destroyed);
        new CountingItem(b, QStringLiteral("b1"), &destroyed);
        EXPECT_EQ(b->row(), 1);
        EXPECT_EQ(b->parentItem(), &root);

        // Deleting a child directly unlinks it (and its own children) from the tree.
        delete a;
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(root.childCount(), 1);
        EXPECT_EQ(b->row(), 0);

        // A taken child belongs to the caller and may be put back elsewhere.
        std::unique_ptr<TreeModelItem> taken = root.takeChild(0);
        ASSERT_EQ(taken.get(), b);
        EXPECT_EQ(taken->parentItem(), nullptr);
        EXPECT_EQ(root.childCount(), 0);
        EXPECT_EQ(root.takeChild(0), nullptr);
        auto *c = new CountingItem(&root, QStringLiteral("c"), &destroyed);
        EXPECT_EQ(root.insertChild(0, std::move(taken)), b);
        EXPECT_EQ(b->parentItem(), &root);
        EXPECT_EQ(c->row(), 1);
        // Hostile ranges are clipped to the children that exist.
        root.removeChildren(1, 1000000000);
        EXPECT_EQ(destroyed, 2);
        root.removeChildren(-5, 2);
        EXPECT_EQ(root.childCount(), 1);
        root.removeChildren(2147483647, 2147483647);
        EXPECT_EQ(root.childCount(), 1);
    }
    EXPECT_EQ(destroyed, 4); // b and b1 went with the root
}
