#include "zephon_core/util/UniqueProxyModel.h"

#include <gtest/gtest.h>

#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>

namespace {

constexpr int kNetRole = Qt::UserRole + 7;

// A two-column source: column 0 shows `values`, column 1 a name, and
// column 0 also carries `value * 10` under kNetRole.
std::unique_ptr<QStandardItemModel> makeSource(const QList<int> &values)
{
    auto source = std::make_unique<QStandardItemModel>(0, 2);
    for (int row = 0; row < values.size(); ++row) {
        auto *value = new QStandardItem;
        value->setData(values[row], Qt::DisplayRole);
        value->setData(values[row] * 10, kNetRole);
        source->appendRow({value, new QStandardItem(QStringLiteral("row %1").arg(row))});
    }
    return source;
}

QList<QVariant> proxyValues(const QAbstractItemModel &proxy, int column = 0, int role = Qt::DisplayRole)
{
    QList<QVariant> values;
    for (int row = 0; row < proxy.rowCount(); ++row)
        values.append(proxy.index(row, column).data(role));
    return values;
}

class UniqueProxyModelTest : public testing::Test
{
protected:
    std::unique_ptr<QStandardItemModel> source = makeSource({3, 1, 3, 2});
    UniqueProxyModel proxy{nullptr};
    QAbstractItemModelTester tester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(UniqueProxyModelTest, ShowsEachValueOnceInFirstSeenOrder)
{
    proxy.setSourceModel(source.get());
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{3, 1, 2}));
    EXPECT_EQ(proxy.columnCount(), 2);

    EXPECT_EQ(proxy.mapToSource(proxy.index(0, 0)), source->index(0, 0));
    EXPECT_EQ(proxy.mapToSource(proxy.index(2, 1)), source->index(3, 1));
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 0)), proxy.index(0, 0));
    EXPECT_EQ(proxy.mapFromSource(source->index(2, 1)), proxy.index(0, 1));
    EXPECT_EQ(proxy.mapFromSource(source->index(3, 0)), proxy.index(2, 0));
    // A proxy row shows the first source row with its value.
    EXPECT_EQ(proxy.index(0, 1).data().toString(), QStringLiteral("row 0"));
    EXPECT_EQ(proxy.flags(proxy.index(1, 0)), source->flags(source->index(1, 0)));
    EXPECT_EQ(proxy.headerData(1, Qt::Horizontal), source->headerData(1, Qt::Horizontal));

    EXPECT_FALSE(proxy.index(3, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 2).isValid());
    EXPECT_FALSE(proxy.index(-1, 0).isValid());
    EXPECT_FALSE(proxy.index(0, 0, proxy.index(0, 0)).isValid());
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 0);
    EXPECT_FALSE(proxy.mapToSource(QModelIndex()).isValid());
    EXPECT_FALSE(proxy.mapFromSource(QModelIndex()).isValid());
}

TEST_F(UniqueProxyModelTest, CollectsTheChosenColumnAndRole)
{
    proxy.setSourceModel(source.get());
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

    proxy.setRole(kNetRole);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(proxyValues(proxy, 0, kNetRole), (QList<QVariant>{30, 10, 20}));

    // The same role again: no rebuild.
    proxy.setRole(kNetRole);
    EXPECT_EQ(reset.count(), 1);

    // Every name in column 1 differs.
    proxy.setRole(Qt::DisplayRole);
    proxy.setColumn(1);
    EXPECT_EQ(proxy.rowCount(), 4);

    // A column the source does not have gives invalid values, all equal.
    proxy.setColumn(5);
    EXPECT_EQ(proxy.rowCount(), 1);
    EXPECT_EQ(proxy.mapToSource(proxy.index(0, 0)), source->index(0, 0));
}

TEST_F(UniqueProxyModelTest, FollowsSourceChangesWhileAllowed)
{
    proxy.setSourceModel(source.get());
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);

    source->item(1)->setData(3, Qt::DisplayRole); // 3, 3, 3, 2
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{3, 2}));
    EXPECT_EQ(proxy.mapFromSource(source->index(3, 0)).row(), 1);

    source->appendRow(new QStandardItem(QStringLiteral("new")));
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{3, 2, QStringLiteral("new")}));
    source->removeRows(0, 3); // 2, "new"
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{2, QStringLiteral("new")}));
    source->insertColumn(2);
    EXPECT_EQ(proxy.columnCount(), 3);
    const qsizetype resetsSoFar = reset.count();
    EXPECT_GE(resetsSoFar, 4);

    proxy.setRebuildOnSourceChange(false);
    source->item(0)->setData(99, Qt::DisplayRole);
    source->appendRow(new QStandardItem(QStringLiteral("unseen")));
    EXPECT_EQ(reset.count(), resetsSoFar);
    EXPECT_EQ(proxy.rowCount(), 2);
    // A role change still rebuilds at once.
    proxy.setRole(Qt::EditRole);
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{99, QStringLiteral("new"), QStringLiteral("unseen")}));
}

TEST_F(UniqueProxyModelTest, StaleMappingAfterUnfollowedRemovalStaysSafe)
{
    proxy.setSourceModel(source.get());
    proxy.setRebuildOnSourceChange(false);
    source->removeRows(0, 4);
    // The mapping still names rows the source no longer has: the proxy gives
    // invalid source indexes and no data rather than reading past the source.
    ASSERT_EQ(proxy.rowCount(), 3);
    EXPECT_FALSE(proxy.mapToSource(proxy.index(2, 0)).isValid());
    EXPECT_FALSE(proxy.index(2, 0).data().isValid());
}

TEST_F(UniqueProxyModelTest, ReplacedSourceIsNoLongerFollowed)
{
    proxy.setSourceModel(source.get());
    auto other = makeSource({5, 5});
    proxy.setSourceModel(other.get());
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{5}));

    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    source->appendRow(new QStandardItem(QStringLiteral("ignored")));
    source->item(0)->setData(8, Qt::DisplayRole);
    EXPECT_EQ(reset.count(), 0);
    // An index of the old source does not map.
    EXPECT_FALSE(proxy.mapFromSource(source->index(0, 0)).isValid());
}

TEST_F(UniqueProxyModelTest, DeletedSourceLeavesAnEmptyUsableProxy)
{
    proxy.setSourceModel(source.get());
    ASSERT_EQ(proxy.rowCount(), 3);
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    source.reset();
    EXPECT_GE(reset.count(), 1);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.columnCount(), 0);
    EXPECT_FALSE(proxy.index(0, 0).isValid());

    auto fresh = makeSource({4, 4, 6});
    proxy.setSourceModel(fresh.get());
    EXPECT_EQ(proxyValues(proxy), (QList<QVariant>{4, 6}));
}

TEST_F(UniqueProxyModelTest, OnlyTopLevelSourceRowsAreMapped)
{
    source->item(0)->appendRow(new QStandardItem(QStringLiteral("child")));
    proxy.setSourceModel(source.get());
    EXPECT_EQ(proxy.rowCount(), 3);
    const QModelIndex child = source->index(0, 0, source->index(0, 0));
    ASSERT_TRUE(child.isValid());
    EXPECT_FALSE(proxy.mapFromSource(child).isValid());
    EXPECT_FALSE(proxy.hasChildren(proxy.index(0, 0)));
}
