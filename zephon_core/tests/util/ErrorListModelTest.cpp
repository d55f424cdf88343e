#include "zephon_core/util/ErrorListModel.h"

#include <gtest/gtest.h>

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

namespace {

ErrorCategory category(quint32 id, const char *name, int red, int green, int blue,
                       quint16 flags = ErrorCategory::Colour::kSetFlags)
{
    return ErrorCategory{id, QString::fromLatin1(name),
                         ErrorCategory::Colour{quint8(red), quint8(green), quint8(blue), 255, flags}};
}

class ErrorListModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The parse-error list's categories.
        model.addCategory(category(0, "Package", 145, 32, 52));
        model.addCategory(category(1, "Config", 51, 62, 175));
        model.addCategory(category(2, "Directory", 0, 0, 0));
        model.addCategory(category(3, "Misc", 0, 0, 0));
    }

    QColor foreground(int row) const
    {
        return model.data(model.index(row), Qt::ForegroundRole).value<QBrush>().color();
    }

    ErrorListModel model{nullptr};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST_F(ErrorListModelTest, LinesTakeTheirCategorysColour)
{
    ASSERT_TRUE(model.addError(QStringLiteral("bad package"), 0));
    ASSERT_TRUE(model.addError(QStringLiteral("bad config"), 1));
    ASSERT_TRUE(model.addError(QStringLiteral("odd folder"), 2));
    model.addCategory(category(9, "Unset", 10, 20, 30, 0x1880));
    ASSERT_TRUE(model.addError(QStringLiteral("no colour"), 9));

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("bad package"));
    EXPECT_EQ(foreground(0), QColor(145, 32, 52, 255));
    EXPECT_EQ(foreground(1), QColor(51, 62, 175, 255));
    EXPECT_EQ(foreground(2), QColor(0, 0, 0, 255));
    // Bits 8-11 of 0x1880 are not all set: the view's default colour.
    EXPECT_FALSE(foreground(3).isValid());
    EXPECT_TRUE(model.data(model.index(3), Qt::ForegroundRole).isValid());

    const QBrush background = model.data(model.index(1), Qt::BackgroundRole).value<QBrush>();
    EXPECT_EQ(background.style(), Qt::SolidPattern);
    EXPECT_EQ(background.color(), QColor(255, 255, 255, 255));
    EXPECT_FALSE(model.data(model.index(0), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(model.index(0), Qt::DecorationRole).isValid());
}

TEST_F(ErrorListModelTest, FirstCategoryWithAnIdStays)
{
    model.addCategory(category(0, "Impostor", 1, 2, 3));
    ASSERT_TRUE(model.addError(QStringLiteral("x"), 0));
    EXPECT_EQ(foreground(0), QColor(145, 32, 52, 255));
}

TEST_F(ErrorListModelTest, AddErrorsAppendsInOrderAsOneInsertion)
{
    ASSERT_TRUE(model.addError(QStringLiteral("first"), 3));
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    ASSERT_TRUE(model.addErrors({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1));
    ASSERT_EQ(aboutToInsert.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_FALSE(inserted.at(0).at(0).toModelIndex().isValid());
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 3);
    const QStringList expected{QStringLiteral("first"), QStringLiteral("a"), QStringLiteral("b"),
                               QStringLiteral("c")};
    ASSERT_EQ(model.rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(model.data(model.index(row)).toString(), expected.at(row)) << row;
    EXPECT_EQ(foreground(3), QColor(51, 62, 175, 255));
}

TEST_F(ErrorListModelTest, UnknownCategoryAddsNothing)
{
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    EXPECT_FALSE(model.addError(QStringLiteral("lost"), 7));
    EXPECT_FALSE(model.addErrors({QStringLiteral("lost"), QStringLiteral("too")}, 7));
    // An empty list succeeds before the category is even looked at.
    EXPECT_TRUE(model.addErrors({}, 7));
    EXPECT_TRUE(model.addErrors({}, 0));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(aboutToInsert.count(), 0);
}

TEST_F(ErrorListModelTest, ClearRemovesLinesButKeepsCategories)
{
    ASSERT_TRUE(model.addErrors({QStringLiteral("a"), QStringLiteral("b")}, 2));
    const QModelIndex stale = model.index(1);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearErrors();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    // An index kept from before the reset points past the list: no value for any role.
    for (const int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
        EXPECT_FALSE(model.data(stale, role).isValid()) << role;

    EXPECT_TRUE(model.addError(QStringLiteral("again"), 0));
    EXPECT_EQ(model.rowCount(), 1);
}
