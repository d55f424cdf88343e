#include "NamedTestObject.h"

#include "zephon_core/util/ArchiveObjectSortFilterModel.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtGui/QStandardItemModel>
#include <QtTest/QAbstractItemModelTester>

namespace {

QStringList shownNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data().toString());
    return names;
}

} // namespace

TEST(ArchiveObjectSortFilterModel, SortsNamesNaturallyWithTheNoneRowFirst)
{
    struct Case
    {
        const char *name;
        QStringList names;  // in object-number order
        QStringList sorted; // after the "None" row
    };
    const Case cases[] = {
        {"numbers compare as numbers", {"Fixture 10", "Fixture 2", "Fixture 1"}, {"Fixture 1", "Fixture 2", "Fixture 10"}},
        {"prefix before longer name", {"Spot 1 L", "Spot 1", "Spot"}, {"Spot", "Spot 1", "Spot 1 L"}},
        {"leading zero compares as a fraction", {"Par 2", "Par 02", "Par 007"}, {"Par 007", "Par 02", "Par 2"}},
        {"letters in order", {"Zulu", "Alpha", "Mike"}, {"Alpha", "Mike", "Zulu"}},
        // Hostile: digit runs far beyond 64 bits, an empty name and a name
        // that reads like the extra row but is an ordinary object.
        {"huge numbers, empty and look-alike names",
         {"Bar 123456789012345678901234567890", "", "Bar 99999999999999999999", "None"},
         {"", "Bar 99999999999999999999", "Bar 123456789012345678901234567890", "None"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NamedObjectDatabase db;
        for (const QString &name : c.names)
            db.add(name);
        FakeNamedObjectModel model(db.id(), true);
        ArchiveObjectSortFilterModel proxy(nullptr);
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy.setSourceModel(&model);
        proxy.sort(0);

        EXPECT_EQ(shownNames(proxy), QStringList{QStringLiteral("None")} + c.sorted);
        EXPECT_EQ(proxy.index(0, 0).data(257).toUInt(), 0xFFFFFFFFu);
    }
}

TEST(ArchiveObjectSortFilterModel, KeepsSortingAsCommitsArrive)
{
    NamedObjectDatabase db;
    db.add(QStringLiteral("Fixture 10"));
    db.add(QStringLiteral("Fixture 2"));
    FakeNamedObjectModel model(db.id());
    ArchiveObjectSortFilterModel proxy(nullptr);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&model);
    proxy.sort(0);

    // Straight after a sort, so a name the proxy read for sorting must not
    // outlive the rename.
    db.rename(0, QStringLiteral("Fixture 1"));
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 1", "Fixture 2"}));
    db.add(QStringLiteral("Fixture 0"));
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 0", "Fixture 1", "Fixture 2"}));
    db.rename(2, QStringLiteral("Fixture 5"));
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 1", "Fixture 2", "Fixture 5"}));
    db.remove(1);
    db.add(QStringLiteral("Fixture 10"));
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 1", "Fixture 5", "Fixture 10"}));

    // The base filter still applies.
    proxy.setFilterFixedString(QStringLiteral("5"));
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 5"}));
}

TEST(ArchiveObjectSortFilterModel, ModelsWithoutObjectNumbersSortByNameOnly)
{
    // No role 257 at all, and a row whose number is not a number: names decide.
    QStandardItemModel source;
    for (const char *name : {"Fixture 10", "None", "Fixture 2"})
        source.appendRow(new QStandardItem(QString::fromLatin1(name)));
    source.item(1)->setData(QStringLiteral("not a number"), 257);
    ArchiveObjectSortFilterModel proxy(nullptr);
    proxy.setSourceModel(&source);
    proxy.sort(0);
    EXPECT_EQ(shownNames(proxy), (QStringList{"Fixture 2", "Fixture 10", "None"}));

    // Once every row has a number, the all-ones number goes first.
    source.item(0)->setData(5u, 257);
    source.item(1)->setData(0xFFFFFFFFu, 257);
    source.item(2)->setData(6u, 257);
    proxy.invalidate();
    EXPECT_EQ(shownNames(proxy), (QStringList{"None", "Fixture 2", "Fixture 10"}));
}
