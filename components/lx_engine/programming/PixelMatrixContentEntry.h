#pragma once

// One entry of a pixel matrix (registered as "PixmatFixtureInfo"): a whole
// fixture, whose elements are laid out on the grid by its fixture model's
// element positions turned by the entry's rotation, or one element of a
// fixture placed on a single cell.
//
// The entry caches the cells it covers: for a whole fixture one cell per
// fixture element in the order of the fixture's element list, for a single
// element its position. Moving or turning the entry marks the cache stale;
// the queries that need cells recompute a stale cache from the fixture and
// its model as the calling thread's edit context of the database sees them.
// The cache is never stored.
//
// Stored form (inside element 178, which the owner opens and closes): int32
// fixture, int32 element, QPoint position, int16 rotation.
//
// Thread: a plain value; that of its owner. The cell queries write the cache
// (mutable), so one entry must not be queried from two threads at once.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSizeF>

#include <utility>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT PixelMatrixContentEntry
{
public:
    static constexpr int kRecordTag = 178;
    // element() of an entry that places the whole fixture.
    static constexpr qint32 kWholeFixture = -1;

    // The entry's place in its matrix: (fixture number, element id or
    // kWholeFixture).
    using Key = std::pair<quint32, qint32>;

    PixelMatrixContentEntry() = default;
    PixelMatrixContentEntry(qint32 fixture, qint32 element, const QPoint &position, qint16 rotation = 0);

    Key key() const { return {quint32(m_fixture), m_element}; }
    // Fixture number (array 2).
    qint32 fixture() const { return m_fixture; }
    // Fixture-element id (array 3); kWholeFixture for the whole fixture.
    qint32 element() const { return m_element; }
    bool isWholeFixture() const { return m_element == kWholeFixture; }

    // The origin cell of a whole fixture, the cell of a single element.
    const QPoint &position() const { return m_position; }
    // Marks the cache stale.
    void setPosition(const QPoint &position);
    // Degrees; used for whole-fixture entries only.
    qint16 rotation() const { return m_rotation; }
    // Marks the cache stale.
    void setRotation(qint16 rotation);

    // The cache as it stands, stale or not.
    const std::vector<QPoint> &cachedCells() const { return m_cells; }
    bool isStale() const { return m_isStale; }
    void markStale() { m_isStale = true; }

    // The covered cells, recomputed first when the cache is stale.
    const std::vector<QPoint> &cells(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // The smallest rectangle holding every covered cell (recomputed first
    // when stale); a null rectangle when the entry covers no cell (its
    // fixture or model is missing).
    QRect bounds(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // Refills the cache: a single element covers its position; a whole
    // fixture covers mapElementsToCells of its model's geometry, or nothing
    // when the fixture or its model does not exist in the calling thread's
    // edit context. The entry is no longer stale afterwards. Database errors
    // (archive_exception) pass on.
    void computeCells(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // The fields inside the owner's element. Loading leaves an empty, stale
    // cache. Stream errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PixelMatrixContentEntry &, const PixelMatrixContentEntry &) = default;

private:
    qint32 m_fixture = -1;
    qint32 m_element = kWholeFixture;
    QPoint m_position;
    qint16 m_rotation = 0;
    mutable std::vector<QPoint> m_cells;
    mutable bool m_isStale = true;
};

// The cells of a fixture's elements placed at `origin` with `rotation`
// (degrees, taken as an unsigned 16-bit number): `modelSize` is the model's
// layout size in cells and `elementPositions` the elements' positions in
// 16.16 fixed point, one cell per position in the same order. Computed in
// single-precision floats; a rotation that is a multiple of 45 snaps the
// turn factors to whole numbers so that right-angle turns land on exact
// cells.
LX_ENGINE_EXPORT std::vector<QPoint> mapElementsToCells(const QSizeF &modelSize, quint16 rotation,
                                                        const QPoint &origin,
                                                        const std::vector<QPoint> &elementPositions);
