#pragma once

// The cell index of a pixel matrix: for every occupied cell, the (fixture,
// fixture element) pairs mapped to it. Cells inside the size the index was
// built for (0 <= x < width, 0 <= y < height) are kept apart from those
// outside it; both maps order their cells by y, then x, and hold a cell only
// while its list is not empty. A counter tracks how many indexed pairs name
// a model element flagged kCountedElementFlag.
//
// The index remembers, per entry key, which pairs it added for that entry
// and where, so that removing or moving an entry takes away exactly what was
// added for it (and the counter stays exact) whatever became of the fixture
// since. Rebuilt from the matrix's entries, never stored.
//
// Thread: a plain value inside its pixel matrix; that of its owner.
// addEntry reads the database it is given on the calling thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/PixelMatrixContentEntry.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>

#include <map>
#include <vector>

class LX_ENGINE_EXPORT PixelMatrixCellIndex
{
public:
    // The model-element flag of the elements the counter counts.
    static constexpr quint16 kCountedElementFlag = 0x1000;

    struct Pair
    {
        qint32 fixture = -1;
        qint32 element = -1;

        friend bool operator==(const Pair &, const Pair &) = default;
    };

    // Orders cells by y, then x.
    struct CellOrder
    {
        bool operator()(const QPoint &a, const QPoint &b) const
        {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        }
    };
    using CellMap = std::map<QPoint, std::vector<Pair>, CellOrder>;

    // An empty index sorted for `size`; the default one is sorted for no
    // size (every cell outside) and reads as not built.
    explicit PixelMatrixCellIndex(const QSize &size = QSize()) : m_size(size) {}

    const CellMap &inside() const { return m_inside; }
    const CellMap &outside() const { return m_outside; }
    // The size the maps are sorted for.
    const QSize &size() const { return m_size; }
    // Indexed pairs whose model element carries kCountedElementFlag.
    qint32 countedPairs() const { return m_countedPairs; }
    // Cells of both maps.
    std::size_t cellCount() const { return m_inside.size() + m_outside.size(); }

    // Empties both maps, the counter and the remembered entries; the index
    // is then sorted for `size`.
    void reset(const QSize &size);

    // Appends the pair to the list of `cell` in the map its place selects.
    void addCell(const QPoint &cell, qint32 fixture, qint32 element);
    // Removes the first equal pair from the list of `cell`, dropping the cell
    // when its list empties; false when no pair matched.
    bool removeCell(const QPoint &cell, qint32 fixture, qint32 element);

    // Indexes `entry`: nothing when its fixture or the fixture's model is
    // missing in the calling thread's edit context of `databaseId`. A whole
    // fixture adds (fixture, i-th element id of the fixture) at its i-th
    // cell (recomputing a stale cache first); a single element adds
    // (fixture, element) at its position. With a `filter`, only element ids
    // whose bit is set are added (bits beyond its size count as clear).
    // Database errors (archive_exception) pass on.
    void addEntry(const PixelMatrixContentEntry &entry, Archive::DatabaseId databaseId = Archive::kCurrentDatabase,
                  const BitVector *filter = nullptr);
    // Removes every pair added for the entry's key; the counter falls by
    // the counted ones.
    void removeEntry(const PixelMatrixContentEntry &entry);
    // Moves every pair added for the entry's key by `offset`.
    void moveEntry(const PixelMatrixContentEntry &entry, const QPoint &offset);

    // Re-sorts the cells for `size`: afterwards a cell is in the inside map
    // exactly when it lies within the new size. Lists move with their cells.
    void resize(const QSize &size);

    bool isInside(const QPoint &cell) const
    {
        return cell.x() >= 0 && cell.y() >= 0 && cell.x() < m_size.width() && cell.y() < m_size.height();
    }

    friend bool operator==(const PixelMatrixCellIndex &, const PixelMatrixCellIndex &) = default;

private:
    struct Placement
    {
        QPoint cell;
        qint32 element = -1;
        bool counted = false;

        friend bool operator==(const Placement &, const Placement &) = default;
    };

    CellMap &mapFor(const QPoint &cell) { return isInside(cell) ? m_inside : m_outside; }
    void place(const PixelMatrixContentEntry::Key &key, const QPoint &cell, qint32 element, bool counted);

    CellMap m_inside;
    CellMap m_outside;
    QSize m_size;
    qint32 m_countedPairs = 0;
    std::map<PixelMatrixContentEntry::Key, std::vector<Placement>> m_placements;
};
