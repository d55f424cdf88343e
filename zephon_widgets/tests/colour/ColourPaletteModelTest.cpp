#include "zephon_widgets/colour/ColourPaletteModel.h"

#include "zephon_widgets/colour/ColourPalette.h"

#include <gtest/gtest.h>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <memory>
#include <utility>

TEST(ColourPaletteModel, RegistersEachPaletteOnceAndForgetsDestroyedOnes)
{
    ColourPaletteModel *model = ColourPaletteModel::instance();
    ASSERT_EQ(model, ColourPaletteModel::instance());
    ASSERT_EQ(model->rowCount(), 0);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);

    ColourPalette first;
    auto second = std::make_unique<ColourPalette>();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    model->addPalette(&first);
    model->addPalette(second.get());
    model->addPalette(&first);
    model->addPalette(nullptr);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(model->columnCount(), 1);
    EXPECT_EQ(model->paletteForIndex(model->index(0, 0)), &first);
    EXPECT_EQ(model->paletteForIndex(model->index(1, 0)), second.get());
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DisplayRole).isValid());

    for (const auto &[row, column] : {std::pair{2, 0}, {-1, 0}, {0, 1}, {0, -1}})
        EXPECT_FALSE(model->index(row, column).isValid()) << row << "," << column;
    EXPECT_FALSE(model->index(0, 0, model->index(0, 0)).isValid()) << "rows have no children";
    EXPECT_EQ(model->rowCount(model->index(0, 0)), 0);
    EXPECT_EQ(model->paletteForIndex(QModelIndex()), nullptr);

    const QPersistentModelIndex secondRow = model->index(1, 0);
    const QModelIndex stale = model->index(1, 0);
    second.reset();
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_FALSE(secondRow.isValid());
    EXPECT_EQ(model->paletteForIndex(stale), nullptr) << "a stale index never yields a destroyed palette";

    model->removePalette(&first);
    model->removePalette(&first);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(removed.count(), 2);
}
