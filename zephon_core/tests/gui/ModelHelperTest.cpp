#include "zephon_core/util/ModelHelper.h"

#include <gtest/gtest.h>

#include <QtCore/QStringListModel>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using RowRun = std::pair<int, int>;

BitVector bitsOf(std::initializer_list<int> rows, std::size_t size)
{
    BitVector bits(size);
    for (int row : rows)
        bits.set(std::size_t(row));
    return bits;
}

// A table model that refreshes through the helper: 10 rows, 3 columns.
class FakeRefreshingModel : public QStandardItemModel, public ModelHelper
{
public:
    FakeRefreshingModel() : QStandardItemModel(10, 3) {}
    void emitDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) override
    {
        Q_EMIT dataChanged(topLeft, bottomRight, {});
    }
};

} // namespace

TEST(ModelHelper, RemovesRunsWithRowsValidAtEachCall)
{
    struct Case
    {
        const char *name;
        BitVector rows;
        std::vector<RowRun> calls;
    };
    const Case cases[] = {
        {"nothing set", BitVector(8), {}},
        {"empty set", BitVector(), {}},
        {"rows 0 and 2", bitsOf({0, 2}, 5), {{0, 0}, {1, 1}}},
        {"runs", bitsOf({1, 2, 3, 6, 7, 9}, 10), {{1, 3}, {3, 4}, {4, 4}}},
        {"every row", bitsOf({0, 1, 2, 3}, 4), {{0, 3}}},
        // Hostile: a long set with the last bit of a block and the first of
        // the next, and the final bit.
        {"block edges", bitsOf({31, 32, 63, 64, 99}, 100), {{31, 32}, {61, 62}, {95, 95}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RowRun> calls;
        Zephon::removeModelRows(c.rows, [&](int first, int last) { calls.emplace_back(first, last); });
        EXPECT_EQ(calls, c.calls);
    }

    // Against a real model: the remaining rows are exactly the unmarked ones.
    QStringListModel model({"a", "b", "c", "d", "e", "f", "g"});
    Zephon::removeModelRows(bitsOf({0, 2, 3, 6}, 7), [&](int first, int last) {
        ASSERT_LT(last, model.rowCount());
        model.removeRows(first, last - first + 1);
    });
    EXPECT_EQ(model.stringList(), (QStringList{"b", "e", "f"}));
}

TEST(ModelHelper, EmitsOneRefreshPerRun)
{
    FakeRefreshingModel model;
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    auto seen = [&] {
        std::vector<std::pair<RowRun, RowRun>> result;
        for (const QList<QVariant> &arguments : changed) {
            const QModelIndex topLeft = arguments.at(0).value<QModelIndex>();
            const QModelIndex bottomRight = arguments.at(1).value<QModelIndex>();
            result.push_back({{topLeft.row(), topLeft.column()}, {bottomRight.row(), bottomRight.column()}});
            EXPECT_TRUE(arguments.at(2).value<QList<int>>().isEmpty());
        }
        changed.clear();
        return result;
    };

    model.emitBatchedDataChanged(&model, bitsOf({1, 2, 5, 9}, 10));
    EXPECT_EQ(seen(), (std::vector<std::pair<RowRun, RowRun>>{{{1, 0}, {2, 2}}, {{5, 0}, {5, 2}}, {{9, 0}, {9, 2}}}));

    model.emitBatchedDataChanged(&model, bitsOf({4}, 10), 1, 1);
    EXPECT_EQ(seen(), (std::vector<std::pair<RowRun, RowRun>>{{{4, 1}, {4, 1}}}));

    model.emitBatchedDataChanged(&model, BitVector(10));
    model.emitBatchedDataChanged(nullptr, bitsOf({1}, 10));
    EXPECT_TRUE(seen().empty());
}

TEST(ModelHelper, WalksEveryIndexDepthFirst)
{
    // a (b, c (d)), e; two columns at the top level.
    QStandardItemModel tree;
    auto *a = new QStandardItem("a");
    auto *c = new QStandardItem("c");
    a->appendRow(new QStandardItem("b"));
    a->appendRow(c);
    c->appendRow(new QStandardItem("d"));
    tree.appendRow({a, new QStandardItem("a2")});
    tree.appendRow({new QStandardItem("e"), new QStandardItem("e2")});

    QStringList visits;
    forEachModelIndex(&tree, [&](const QModelIndex &index, int depth) {
        visits.append(QStringLiteral("%1:%2").arg(index.data().toString()).arg(depth));
    });
    EXPECT_EQ(visits, (QStringList{"a:1", "b:2", "c:2", "d:3", "a2:1", "e:1", "e2:1"}));

    // A list model's items never have children; a null model is no walk.
    QStringListModel list({"x", "y"});
    visits.clear();
    forEachModelIndex(&list, [&](const QModelIndex &index, int depth) {
        visits.append(QStringLiteral("%1:%2").arg(index.data().toString()).arg(depth));
    });
    EXPECT_EQ(visits, (QStringList{"x:1", "y:1"}));
    forEachModelIndex(nullptr, [&](const QModelIndex &, int) { ADD_FAILURE(); });
}

TEST(ModelHelper, WalksADeepChainWithoutRecursing)
{
    constexpr int kDepth = 20000;
    QStandardItemModel tree;
    QStandardItem *parent = tree.invisibleRootItem();
    for (int i = 0; i < kDepth; ++i) {
        auto *item = new QStandardItem(QString::number(i));
        parent->appendRow(item);
        parent = item;
    }
    int visited = 0;
    int deepest = 0;
    forEachModelIndex(&tree, [&](const QModelIndex &, int depth) {
        ++visited;
        deepest = std::max(deepest, depth);
    });
    EXPECT_EQ(visited, kDepth);
    EXPECT_EQ(deepest, kDepth);
    // Taken apart from the bottom, so the items' own destruction does not
    // recurse 20,000 levels.
    for (QStandardItem *item = parent; item && item->parent(); ) {
        QStandardItem *up = item->parent();
        up->removeRow(item->row());
        item = up;
    }
}
