#pragma once

// How a run of equal items (the elements of a fixture template, the fixtures
// of an array being created) lies on a rectangular grid: its size, the
// leading cells left empty, the number of items, the corner of the first item
// and the order in which the items run. The setters keep the items packed:
// the grid grows or shrinks along its secondary dimension to hold them.
// Walker visits the cells of the items in order.
//
// The primary dimension is the one the order runs along (columns for orders
// 0 and 2, rows for 1 and 3). A grid with a zero primary dimension holds no
// line: the setters then treat it as one cell wide, and a walker visits
// nothing.
//
// A plain value with no stored form of its own; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class LX_ENGINE_EXPORT ElementGrid
{
public:
    enum StartCorner : quint8 { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };
    enum Order : qint32 {
        kRowsSnake = 0,    // along rows, turning back at the end of each row
        kColumnsSnake = 1, // along columns, turning back
        kRows = 2,         // along rows, each row from the same side
        kColumns = 3,      // along columns, each from the same side
    };

    quint32 columns() const { return m_columns; }
    quint32 rows() const { return m_rows; }
    quint32 skip() const { return m_skip; }
    quint32 count() const { return m_count; }
    quint8 startCorner() const { return m_startCorner; }
    qint32 order() const { return m_order; }

    quint32 primarySize() const;

    // Sets the count and makes the secondary dimension just hold skip + count
    // cells. An unknown order changes only the count.
    void setCount(quint32 count);
    // Skip is clamped to one line (primary - 1); an unknown order keeps the
    // secondary dimension.
    void setSkip(quint32 skip);
    void setOrder(qint32 order);
    void setStartCorner(quint8 corner) { m_startCorner = corner; }
    // A new primary dimension re-flows the items onto it.
    void setPrimarySize(quint32 size);
    // A new size keeps the leading and the trailing gap (each clamped to one
    // line); the count takes up the change. When one line holds the whole
    // grid, it fills the grid without gaps.
    void setSize(quint32 columns, quint32 rows);
    void setColumns(quint32 columns) { setSize(columns, m_rows); }
    void setRows(quint32 rows) { setSize(m_columns, rows); }

    friend bool operator==(const ElementGrid &, const ElementGrid &) = default;

    // Visits the cells of the items, first to last:
    //   for (ElementGrid::Walker walk(grid); walk.next();) place(walk.column(), walk.row());
    class LX_ENGINE_EXPORT Walker
    {
    public:
        explicit Walker(const ElementGrid &grid);

        // Moves to the next item; false after the last.
        bool next();

        qint32 index() const { return m_index; }
        quint32 primaryPosition() const { return m_primary; }
        quint32 secondaryPosition() const { return m_secondary; }
        quint32 column() const { return m_primaryIsColumns ? m_primary : m_secondary; }
        quint32 row() const { return m_primaryIsColumns ? m_secondary : m_primary; }

    private:
        qint32 m_index = -1;
        quint32 m_primary = 0;
        quint32 m_secondary = 0;
        quint32 m_primarySize = 0;
        quint32 m_secondarySize = 0;
        qint64 m_end = 0;
        bool m_mirrorPrimary = false;
        bool m_mirrorSecondary = false;
        bool m_snake = false;
        bool m_primaryIsColumns = true;
    };

private:
    bool knownOrder() const { return m_order >= kRowsSnake && m_order <= kColumns; }
    bool primaryIsColumns() const { return m_order != kColumnsSnake && m_order != kColumns; }
    void setPrimary(quint32 size);
    void setSecondary(quint32 size);
    // The secondary dimension that holds `cells` on lines of the primary size.
    quint32 linesFor(quint64 cells) const;

    quint32 m_columns = 1;
    quint32 m_rows = 1;
    quint32 m_skip = 0;
    quint32 m_count = 1;
    quint8 m_startCorner = kTopLeft;
    qint32 m_order = kRowsSnake;
};
