#include "NamedTestObject.h"

#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ChangeSet.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ArchiveObjectModel.h"

#include <gtest/gtest.h>

#include <QtCore/QIdentityProxyModel>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>
#include <utility>
#include <vector>

using Archive::ObjectId;

namespace {

using RowRun = std::pair<int, int>;

// The (first, last) arguments of each rowsInserted or rowsRemoved seen.
std::vector<RowRun> runsOf(const QSignalSpy &spy)
{
    std::vector<RowRun> runs;
    for (const QList<QVariant> &arguments : spy)
        runs.emplace_back(arguments.at(1).toInt(), arguments.at(2).toInt());
    return runs;
}

QString displayOf(const QAbstractItemModel &model, int row)
{
    return model.index(row, 0).data().toString();
}

// Watches a model the way the views do: every notification checked by the
// model tester (a broken one ends the test process), and the row-wise
// notifications counted.
struct WatchedModel
{
    explicit WatchedModel(QAbstractItemModel *model)
        : tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal)
        , inserted(model, &QAbstractItemModel::rowsInserted)
        , removed(model, &QAbstractItemModel::rowsRemoved)
        , changed(model, &QAbstractItemModel::dataChanged)
        , reset(model, &QAbstractItemModel::modelReset)
        , layout(model, &QAbstractItemModel::layoutChanged)
    {
    }

    QAbstractItemModelTester tester;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy changed;
    QSignalSpy reset;
    QSignalSpy layout;
};

// A change entry as a commit delivers it; empty pointers mark the side on
// which the object does not exist.
Archive::ArrayObjectChange change(ObjectId id, const QString &newName, const QString &oldName)
{
    Archive::ArrayObjectChange entry;
    entry.objectId = id;
    if (!newName.isNull())
        entry.newObject = namedObject(newName);
    if (!oldName.isNull())
        entry.oldObject = namedObject(oldName);
    return entry;
}

Archive::ArrayChangeSignal signalOf(std::initializer_list<Archive::ArrayObjectChange> entries)
{
    auto changes = std::make_shared<Archive::ChangeSet>(entries);
    return Archive::ArrayChangeSignal(1, NamedTestObject::kArrayId, std::move(changes));
}

QString handName(ObjectId id)
{
    return QStringLiteral("new #%1").arg(id);
}

} // namespace

TEST(ArchiveObjectModel, FollowsCommitsOfItsArrayRowByRow)
{
    NamedObjectDatabase db;
    db.add(QStringLiteral("Fixture 1"));
    db.add(QStringLiteral("Fixture 2"));
    FakeNamedObjectModel model(db.id());
    WatchedModel watch(&model);
    ASSERT_EQ(model.rowCount(), 2);

    // Two objects added in one commit: one insertion at the end, ascending.
    {
        Archive::Transaction transaction(db.id());
        ObjectId id = 9;
        Archive::createObject(NamedTestObject::kArrayId, id,
                              Archive::ObjectPtr<NamedTestObject>::make(QStringLiteral("Fixture 9")), db.id());
        id = 5;
        Archive::createObject(NamedTestObject::kArrayId, id,
                              Archive::ObjectPtr<NamedTestObject>::make(QStringLiteral("Fixture 5")), db.id());
        transaction.commit();
    }
    EXPECT_EQ(runsOf(watch.inserted), (std::vector<RowRun>{{2, 3}}));
    EXPECT_EQ(model.ids(), (std::vector<ObjectId>{0, 1, 5, 9}));
    EXPECT_EQ(displayOf(model, 3), QStringLiteral("Fixture 9"));

    // A rename refreshes exactly its row, all columns, no roles named; the
    // row holds the new committed object.
    db.rename(1, QStringLiteral("Spot"));
    ASSERT_EQ(watch.changed.size(), 1);
    EXPECT_EQ(watch.changed.at(0).at(0).value<QModelIndex>(), model.index(1, 0));
    EXPECT_EQ(watch.changed.at(0).at(1).value<QModelIndex>(), model.index(1, 0));
    EXPECT_TRUE(watch.changed.at(0).at(2).value<QList<int>>().isEmpty());
    EXPECT_EQ(displayOf(model, 1), QStringLiteral("Spot"));
    const Archive::ConstObjectPtr<NamedTestObject> held(model.rowAt(1)->object);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->name(), QStringLiteral("Spot"));

    // A deletion removes its row and nothing else.
    db.remove(0);
    EXPECT_EQ(runsOf(watch.removed), (std::vector<RowRun>{{0, 0}}));
    EXPECT_EQ(model.ids(), (std::vector<ObjectId>{1, 5, 9}));

    EXPECT_EQ(watch.inserted.size(), 1);
    EXPECT_EQ(watch.changed.size(), 1);
    EXPECT_EQ(watch.reset.size(), 0);
    EXPECT_EQ(watch.layout.size(), 0);
}

TEST(ArchiveObjectModel, OneCommitRemovesRunsThenAppendsAdditionsAscending)
{
    // Rows show objects 0, 1, 2, 4, 5. One commit deletes the objects of
    // rows 0 and 2 and adds 7, then 3.
    NamedObjectDatabase db;
    for (ObjectId id : {0u, 1u, 2u, 4u, 5u})
        db.add(QStringLiteral("Fixture %1").arg(id), id);
    FakeNamedObjectModel model(db.id());
    WatchedModel watch(&model);

    {
        Archive::Transaction transaction(db.id());
        for (ObjectId id : {0u, 2u})
            Archive::deleteObject(NamedTestObject::kArrayId, Archive::getObject(NamedTestObject::kArrayId, id, db.id()),
                                  db.id());
        for (ObjectId id : {7u, 3u}) {
            ObjectId given = id;
            Archive::createObject(NamedTestObject::kArrayId, given,
                                  Archive::ObjectPtr<NamedTestObject>::make(QStringLiteral("Fixture %1").arg(id)),
                                  db.id());
        }
        transaction.commit();
    }

    // Row 0 first, then the former row 2, which is row 1 by then.
    EXPECT_EQ(runsOf(watch.removed), (std::vector<RowRun>{{0, 0}, {1, 1}}));
    EXPECT_EQ(runsOf(watch.inserted), (std::vector<RowRun>{{3, 4}}));
    EXPECT_EQ(model.ids(), (std::vector<ObjectId>{1, 4, 5, 3, 7}));
    EXPECT_EQ(displayOf(model, 3), QStringLiteral("Fixture 3"));
    EXPECT_EQ(model.rowOfObject(7), 4);
    EXPECT_EQ(model.rowOfObject(0), -1);
    EXPECT_EQ(watch.reset.size(), 0);
}

TEST(ArchiveObjectModel, AppliesHandMadeSignals)
{
    const QString none; // null: no object on that side
    struct Case
    {
        const char *name;
        std::vector<Archive::ArrayObjectChange> entries;
        std::vector<RowRun> removed;
        std::vector<RowRun> inserted;
        int refreshed;
        std::vector<ObjectId> ids;
    };
    // The model starts with rows for 10, 11, 12, 13, 14.
    const std::vector<Case> cases = {
        {"consecutive removals are one run",
         {change(11, none, "a"), change(12, none, "b"), change(13, none, "c")},
         {{1, 3}},
         {},
         0,
         {10, 14}},
        {"every row removed", {change(10, none, "a"), change(11, none, "a"), change(12, none, "a"),
                               change(13, none, "a"), change(14, none, "a")},
         {{0, 4}}, {}, 0, {}},
        {"change of an object without a row adds nothing", {change(20, "x", "y")}, {}, {}, 0,
         {10, 11, 12, 13, 14}},
        {"removal of an object without a row", {change(20, none, "y")}, {}, {}, 0, {10, 11, 12, 13, 14}},
        {"addition of a number that has a row refreshes it", {change(12, "again", none)}, {}, {}, 1,
         {10, 11, 12, 13, 14}},
        // Hostile: markers and empty pointers on both sides, removals and
        // additions interleaved in number order.
        {"mixed, with an entry empty on both sides",
         {change(3, "three", none), change(10, none, "a"), change(11, "eleven", "old"), change(15, none, none),
          change(14, none, "d"), change(40, "forty", none)},
         {{0, 0}, {3, 3}},
         {{3, 4}},
         1,
         {11, 12, 13, 3, 40}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NamedObjectDatabase db;
        FakeNamedObjectModel model(db.id());
        model.resetTo({10, 11, 12, 13, 14});
        WatchedModel watch(&model);
        auto changes = std::make_shared<Archive::ChangeSet>(c.entries.begin(), c.entries.end());
        model.applyHandMade(Archive::ArrayChangeSignal(1, NamedTestObject::kArrayId, changes), &handName);
        EXPECT_EQ(runsOf(watch.removed), c.removed);
        EXPECT_EQ(runsOf(watch.inserted), c.inserted);
        EXPECT_EQ(watch.changed.size(), c.refreshed);
        EXPECT_EQ(model.ids(), c.ids);
        EXPECT_EQ(watch.reset.size(), 0);
    }
}

TEST(ArchiveObjectModel, ChangeFilterLimitsRefreshesButNamesFollow)
{
    NamedObjectDatabase db;
    FakeNamedObjectModel model(db.id());
    model.resetTo({1, 2});
    WatchedModel watch(&model);
    std::vector<std::pair<QString, QString>> asked;
    model.setChangeFilter([&](const Archive::ConstObjectPtr<Archive::ObjectBase> &oldObject,
                              const Archive::ConstObjectPtr<Archive::ObjectBase> &newObject) {
        asked.emplace_back(Archive::ConstObjectPtr<NamedTestObject>(oldObject)->name(),
                           Archive::ConstObjectPtr<NamedTestObject>(newObject)->name());
        return false;
    });

    model.applyHandMade(signalOf({change(2, "after", "before")}), &handName);

    EXPECT_EQ(asked, (std::vector<std::pair<QString, QString>>{{"before", "after"}}));
    EXPECT_EQ(watch.changed.size(), 0);
    EXPECT_EQ(displayOf(model, 1), QStringLiteral("new #2"));
    EXPECT_EQ(Archive::ConstObjectPtr<NamedTestObject>(model.rowAt(1)->object)->name(), QStringLiteral("after"));

    model.setChangeFilter([](const auto &, const auto &) { return true; });
    model.applyHandMade(signalOf({change(1, "after", "before")}), &handName);
    EXPECT_EQ(watch.changed.size(), 1);
}

TEST(ArchiveObjectModel, AnswersRolesHeaderAndBounds)
{
    NamedObjectDatabase db;
    db.add(QStringLiteral("Fixture 1"));
    FakeNamedObjectModel model(db.id(), true);
    WatchedModel watch(&model);
    ASSERT_EQ(model.rowCount(), 2);

    const QModelIndex none = model.index(0, 0);
    const QModelIndex fixture = model.index(1, 0);
    EXPECT_EQ(none.data(Qt::DisplayRole), QVariant(QStringLiteral("None")));
    EXPECT_EQ(none.data(257), QVariant(uint(0xFFFFFFFFu)));
    EXPECT_EQ(fixture.data(257).typeId(), QMetaType::UInt);
    EXPECT_EQ(fixture.data(257).toUInt(), 0u);
    EXPECT_FALSE(fixture.data(Qt::EditRole).isValid());
    EXPECT_FALSE(fixture.data(Qt::UserRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.rowCount(fixture), 0);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_TRUE(model.flags(fixture).testFlag(Qt::ItemNeverHasChildren));

    EXPECT_EQ(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Name")));
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.roleNames().value(257), QByteArray("objectId"));
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), QByteArray("display"));

    // An index kept across a removal points past the end: no value.
    db.remove(0);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(fixture.data(Qt::DisplayRole).isValid());
    EXPECT_FALSE(fixture.data(257).isValid());
    EXPECT_EQ(model.rowAt(1), nullptr);
    EXPECT_EQ(model.rowAt(-1), nullptr);
}

TEST(ArchiveObjectModel, ClearResetsAndReleasesTheObjects)
{
    NamedObjectDatabase db;
    db.add(QStringLiteral("Fixture 1"));
    FakeNamedObjectModel model(db.id());
    WatchedModel watch(&model);
    const Archive::ConstObjectPtr<Archive::ObjectBase> object = Archive::getObject(NamedTestObject::kArrayId, 0, db.id());
    const long heldWithRow = object.useCount();

    model.clear();

    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(watch.reset.size(), 1);
    EXPECT_EQ(object.useCount(), heldWithRow - 1);
    // Rows come back with the next commit.
    db.add(QStringLiteral("Fixture 2"));
    EXPECT_EQ(runsOf(watch.inserted), (std::vector<RowRun>{{0, 0}}));
}

TEST(ArchiveObjectModel, FindsObjectsThroughProxyChains)
{
    NamedObjectDatabase db;
    for (const char *name : {"Fixture 10", "Fixture 2", "Spot 1"})
        db.add(QString::fromLatin1(name));
    FakeNamedObjectModel model(db.id());

    QSortFilterProxyModel inner;
    inner.setSourceModel(&model);
    inner.sort(0); // "Fixture 10", "Fixture 2", "Spot 1"
    inner.setFilterFixedString(QStringLiteral("Fixture"));
    QIdentityProxyModel outer;
    outer.setSourceModel(&inner);

    // Object 1 ("Fixture 2") is row 1 in both proxies.
    const QModelIndex found = findArchiveObjectIndex(&outer, 1);
    ASSERT_TRUE(found.isValid());
    EXPECT_EQ(found.model(), &outer);
    EXPECT_EQ(found.row(), 1);
    EXPECT_EQ(found.data().toString(), QStringLiteral("Fixture 2"));
    EXPECT_EQ(findArchiveObjectIndex(&model, 1), model.index(1, 0));

    struct Case
    {
        const char *name;
        const QAbstractItemModel *model;
        ObjectId object;
    };
    QStringListModel strings({QStringLiteral("Fixture 2")});
    QIdentityProxyModel overStrings;
    overStrings.setSourceModel(&strings);
    QIdentityProxyModel withoutSource;
    const Case invalid[] = {
        {"filtered out by the inner proxy", &outer, 2},
        {"no such object", &outer, 7},
        {"number kNoObject", &outer, Archive::kNoObject},
        {"not an object model", &strings, 0},
        {"proxy over another kind of model", &overStrings, 0},
        {"proxy without a source", &withoutSource, 0},
        {"null model", nullptr, 0},
    };
    for (const Case &c : invalid) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(findArchiveObjectIndex(c.model, c.object).isValid());
    }

    // The row in a proxy directly over the model.
    EXPECT_EQ(proxyRowOfArchiveObject(&inner, 0), 0);
    EXPECT_EQ(proxyRowOfArchiveObject(&inner, 1), 1);
    EXPECT_EQ(proxyRowOfArchiveObject(&inner, 2), -1); // filtered out
    EXPECT_EQ(proxyRowOfArchiveObject(&inner, 9), -1);
    EXPECT_EQ(proxyRowOfArchiveObject(&outer, 1), -1); // its source is a proxy
    EXPECT_EQ(proxyRowOfArchiveObject(nullptr, 1), -1);
}
