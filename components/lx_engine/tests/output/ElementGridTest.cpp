#include "components/lx_engine/output/ElementGrid.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Cells = std::vector<std::pair<quint32, quint32>>; // (column, row)

ElementGrid grid(quint32 columns, quint32 rows, qint32 order, quint8 corner)
{
    ElementGrid g;
    g.setOrder(order);
    g.setStartCorner(corner);
    g.setSize(columns, rows);
    return g;
}

Cells walk(const ElementGrid &g)
{
    Cells cells;
    for (ElementGrid::Walker w(g); w.next();)
        cells.emplace_back(w.column(), w.row());
    return cells;
}

} // namespace

TEST(ElementGrid, WalkOrders)
{
    struct Case
    {
        const char *name;
        qint32 order;
        quint8 corner;
        Cells expected;
    };
    const Case cases[] = {
        {"rows, same side", ElementGrid::kRows, ElementGrid::kTopLeft, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"rows, snake", ElementGrid::kRowsSnake, ElementGrid::kTopLeft, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
        {"rows from bottom right", ElementGrid::kRows, ElementGrid::kBottomRight,
         {{2, 1}, {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}}},
        {"columns, snake", ElementGrid::kColumnsSnake, ElementGrid::kTopLeft,
         {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}}},
        {"columns from top right", ElementGrid::kColumns, ElementGrid::kTopRight,
         {{2, 0}, {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(walk(grid(3, 2, c.order, c.corner)), c.expected);
    }
}

TEST(ElementGrid, SkipAndCountKeepTheItemsPacked)
{
    ElementGrid g = grid(3, 2, ElementGrid::kRows, ElementGrid::kTopLeft);
    g.setSkip(2);
    EXPECT_EQ(g.skip(), 2u);
    EXPECT_EQ(walk(g).front(), (std::pair<quint32, quint32>(2, 0)));
    g.setSkip(5);
    EXPECT_EQ(g.skip(), 2u) << "clamped to one line";

    g.setSkip(1);
    g.setCount(7);
    EXPECT_EQ(g.rows(), 3u);
    EXPECT_EQ(walk(g).size(), 7u);

    ElementGrid full = grid(3, 2, ElementGrid::kRowsSnake, ElementGrid::kTopLeft);
    ASSERT_EQ(full.count(), 6u);
    full.setSize(4, 4);
    EXPECT_EQ(full.count(), 16u);

    // A trailing gap survives a resize, clamped to one line.
    ElementGrid gap = grid(4, 2, ElementGrid::kRows, ElementGrid::kTopLeft);
    gap.setCount(6); // 2 trailing cells
    gap.setSize(4, 3);
    EXPECT_EQ(gap.count(), 10u);
    gap.setPrimarySize(2);
    EXPECT_EQ(gap.columns(), 2u);
    EXPECT_EQ(gap.rows(), 5u);
}

TEST(ElementGrid, ZeroSizedGridNeitherDividesByZeroNorWalks)
{
    ElementGrid g = grid(0, 3, ElementGrid::kRows, ElementGrid::kTopLeft);
    g.setCount(4);
    g.setSkip(3);
    EXPECT_EQ(g.skip(), 0u);
    EXPECT_TRUE(walk(g).empty());
}
