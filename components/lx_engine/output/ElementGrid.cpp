#include "components/lx_engine/output/ElementGrid.h"

#include <algorithm>

namespace {

// One line shorter than the primary dimension: the most cells a gap may take.
quint32 oneLine(quint32 primary)
{
    return primary > 0 ? primary - 1 : 0;
}

} // namespace

quint32 ElementGrid::primarySize() const
{
    return primaryIsColumns() ? m_columns : m_rows;
}

void ElementGrid::setPrimary(quint32 size)
{
    (primaryIsColumns() ? m_columns : m_rows) = size;
}

void ElementGrid::setSecondary(quint32 size)
{
    (primaryIsColumns() ? m_rows : m_columns) = size;
}

quint32 ElementGrid::linesFor(quint64 cells) const
{
    const quint64 primary = std::max<quint32>(primarySize(), 1);
    return quint32((cells + primary - 1) / primary);
}

void ElementGrid::setCount(quint32 count)
{
    m_count = count;
    if (knownOrder())
        setSecondary(linesFor(quint64(m_skip) + count));
}

void ElementGrid::setSkip(quint32 skip)
{
    m_skip = std::min(skip, oneLine(primarySize()));
    if (knownOrder())
        setSecondary(linesFor(quint64(m_count) + m_skip));
}

void ElementGrid::setOrder(qint32 order)
{
    m_order = order;
    m_skip = std::min(m_skip, oneLine(primarySize()));
}

void ElementGrid::setPrimarySize(quint32 size)
{
    if (size == primarySize())
        return;
    setPrimary(size);
    m_skip = std::min(m_skip, oneLine(size));
    setSecondary(linesFor(quint64(m_count) + m_skip));
}

void ElementGrid::setSize(quint32 columns, quint32 rows)
{
    const qint64 oldTrailing = qint64(m_columns) * m_rows - m_count - m_skip;
    m_columns = columns;
    m_rows = rows;
    const qint64 cells = qint64(columns) * rows;
    const quint32 primary = primarySize();
    if (primary >= cells) {
        m_skip = 0;
        m_count = quint32(cells);
        return;
    }
    m_skip = std::min(m_skip, oneLine(primary));
    const qint64 trailing = std::clamp<qint64>(oldTrailing, 0, oneLine(primary));
    m_count = quint32(std::max<qint64>(cells - m_skip - trailing, 0));
}

ElementGrid::Walker::Walker(const ElementGrid &grid)
    : m_index(qint32(grid.m_skip) - 1)
    , m_end(qint64(grid.m_skip) + grid.m_count)
    , m_mirrorPrimary(grid.m_startCorner == kTopRight || grid.m_startCorner == kBottomRight)
    , m_mirrorSecondary(grid.m_startCorner == kBottomLeft || grid.m_startCorner == kBottomRight)
    , m_snake(grid.m_order == kRowsSnake || grid.m_order == kColumnsSnake)
    , m_primaryIsColumns(grid.primaryIsColumns())
{
    if (grid.m_order == kColumnsSnake || grid.m_order == kColumns) {
        std::swap(m_mirrorPrimary, m_mirrorSecondary);
        m_primarySize = grid.m_rows;
        m_secondarySize = grid.m_columns;
    } else {
        m_primarySize = grid.m_columns;
        m_secondarySize = grid.m_rows;
    }
}

bool ElementGrid::Walker::next()
{
    if (m_primarySize == 0 || m_index + 1 >= m_end)
        return false;
    ++m_index;
    m_primary = quint32(m_index) % m_primarySize;
    m_secondary = quint32(m_index) / m_primarySize;
    const bool mirror = m_mirrorPrimary != (m_snake && (m_secondary % 2 == 1));
    if (mirror)
        m_primary = m_primarySize - m_primary - 1;
    if (m_mirrorSecondary && m_secondary < m_secondarySize)
        m_secondary = m_secondarySize - m_secondary - 1;
    return true;
}
