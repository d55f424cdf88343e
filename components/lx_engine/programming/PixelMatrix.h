#pragma once

// A pixel matrix (array 8): a rectangular grid of cells onto which whole
// fixtures or single fixture elements are mapped, so that pixel-mapped
// effects can treat a set of fixtures as an image. It keeps its content
// entries by (fixture number, element id; -1 the whole fixture) and a cell
// index (PixelMatrixCellIndex) of the (fixture, element) pairs on every
// occupied cell, rebuilt from the entries and never stored. Spaces and space
// groups name pixel matrices by object number.
//
// Stored form: element "UserObjectId" (441) with the number and name; QSize
// size; element "set" (9) with a quint32 count and one element
// "PixmatFixtureInfo" (178) per entry in key order; int32 grid subdivisions.
// Streams older than 300 hold the name, then the number, bare; streams older
// than 26 hold no grid subdivisions (4). After a load the index is empty and
// sorted for no size until rebuildIndex (the load migrations call
// rebuildAllPixelMatrixIndexes; markElements rebuilds such an index itself).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The operations that
// index entries read the fixtures and fixture models of the given database
// as the calling thread's edit context sees them.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/PixelMatrixCellIndex.h"
#include "components/lx_engine/programming/PixelMatrixContentEntry.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class LX_ENGINE_EXPORT PixelMatrix : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 128;
    static constexpr Archive::ArrayId kArrayId = 8;
    static constexpr qint32 kDefaultGridSubdivisions = 4;
    // markElements sets no bit at or above this id; only damaged data holds
    // element ids this large.
    static constexpr qint32 kElementIdLimit = 1 << 22;

    using Key = PixelMatrixContentEntry::Key;
    using EntryMap = std::map<Key, PixelMatrixContentEntry>;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_identity.setName(name); }

    // Columns and rows.
    const QSize &size() const { return m_size; }
    // Takes the new size and re-sorts the index's cells for it.
    void setSize(const QSize &size);
    // By fixture number, then element (-1 the whole fixture).
    const EntryMap &entries() const { return m_entries; }
    // The editor's "Grid subdivisions".
    qint32 gridSubdivisions() const { return m_gridSubdivisions; }
    void setGridSubdivisions(qint32 subdivisions) { m_gridSubdivisions = subdivisions; }
    const PixelMatrixCellIndex &cellIndex() const { return m_index; }

    // Inserts `entry` under its key unless the key is present (the present
    // entry then stays), then indexes the entry held under the key. Callers
    // add absent keys only: adding a present key indexes its entry twice.
    void addEntry(const PixelMatrixContentEntry &entry, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // When present: takes the entry's pairs out of the index, then the entry.
    void removeEntry(const Key &key);
    bool hasEntry(const Key &key) const { return m_entries.count(key) != 0; }
    // A copy; the default entry when absent.
    PixelMatrixContentEntry entry(const Key &key) const;
    // The entry with the key of `entry` (when present) and every
    // single-element entry of the same fixture, in key order.
    std::vector<PixelMatrixContentEntry> entriesOfFixture(const PixelMatrixContentEntry &entry) const;
    // Turns the entry under `key` (nothing when absent). An entry that covers
    // exactly one cell keeps its rotation; any other is taken out of the
    // index, turned and indexed again.
    void setEntryRotation(const Key &key, qint16 rotation, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Moves each listed entry that exists, and its indexed pairs, by
    // `offset`; the moved entries become stale.
    void moveEntries(const std::vector<Key> &keys, const QPoint &offset);
    // Moves every entry by minus the rectangle's top-left corner (when it is
    // not (0, 0)), then takes the rectangle's size ("Crop size to contents"
    // passes contentBounds()).
    void cropTo(const QRect &rectangle);
    // The union of every entry's bounds; a null rectangle without entries.
    QRect contentBounds(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // Sets the bit of every element id listed in a cell inside the matrix,
    // growing `elements` as needed (ids below 0 or at or above
    // kElementIdLimit are skipped). An index sorted for another size (as
    // after a load) is rebuilt from `databaseId` first.
    void markElements(BitVector &elements, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Occupied cells, inside and outside the matrix.
    uint cellCount() const { return uint(m_index.cellCount()); }
    // Empties the index, sorts it for the matrix's size and indexes every
    // entry (only elements whose bit is set in `filter`, when given).
    void rebuildIndex(Archive::DatabaseId databaseId = Archive::kCurrentDatabase, const BitVector *filter = nullptr);

    // Reads the form of the stream's version; an entry whose key repeats in
    // the stream keeps the first one read. Throws std::runtime_error on
    // short or damaged input, a wrong element tag or a count beyond the
    // generic limit.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A full copy, cell index included, with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QSize m_size{50, 50};
    EntryMap m_entries;
    qint32 m_gridSubdivisions = kDefaultGridSubdivisions;
    // Sorted for m_size, except after a load (not built until rebuildIndex).
    PixelMatrixCellIndex m_index{m_size};
};

// Rebuilds the index of every pixel matrix of `databaseId` through an edit of
// each (needs the calling thread's edit transaction); `filter` as for
// PixelMatrix::rebuildIndex. Database errors (archive_exception) pass on.
LX_ENGINE_EXPORT void rebuildAllPixelMatrixIndexes(Archive::DatabaseId databaseId = Archive::kCurrentDatabase,
                                                   const BitVector *filter = nullptr);

// The text that shows pixel matrix `number` (its object number) as the
// calling thread's edit context of `databaseId` sees it: its name, or "Pixel
// Matrix %1" with its user number when the name is empty (`wasUnnamed`, when
// given, tells which). The empty text for -1 and for a number that holds no
// pixel matrix.
LX_ENGINE_EXPORT QString pixelMatrixDisplayName(int number, bool *wasUnnamed = nullptr,
                                                Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
