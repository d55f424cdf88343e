#pragma once

// The pixtures of one pixture container: 512,000 slots in 50 pages of
// 10,240, each page allocated on first use and released when its last
// pixture goes, and the total number of fixture-model elements (pixels) the
// stored pixtures carry. A slot's index is its pixture's identity in keys
// and selections, so records never move once stored; iteration skips free
// slots a word at a time.
//
// The look-ups walk only used slots, and answer nothing at all while the
// element total is 0 (pixtures whose models have no elements are not
// visited).
//
// Stored form (the container's): per page, int16 used count and, when not
// 0, an element "vector" (6) with the page's 10,240 records as "Pixture"
// (256) elements, the page's free bits (set = free) and the uint16 highest
// used position. Older streams hold one flat vector of records with free bits
// over all slots (loadFlat).
//
// Thread: a plain value; that of its owning container.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Pixture.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <array>
#include <vector>

class FixtureModel;
class InStream;
class OutStream;

class LX_ENGINE_EXPORT FixtureSlotMap
{
public:
    static constexpr quint32 kPageCount = 50;
    static constexpr quint32 kPageSize = 10240;
    static constexpr quint32 kSlotCount = kPageCount * kPageSize;

    // Pixtures stored.
    quint32 count() const;
    // The lowest used index; -1 when none or when the element total is 0.
    qint32 firstUsed() const;
    // The lowest used index above `index` (-1 starts at the beginning); -1
    // when none, when `index` is kSlotCount - 1 or more, or when the element
    // total is 0.
    qint32 nextUsed(qint32 index) const;
    // Precondition: `index` lies in an allocated page (an index that
    // firstUsed, nextUsed or insert answered); otherwise the process ends.
    Pixture &at(quint32 index);
    const Pixture &at(quint32 index) const;
    // False for a free slot, a page without storage and any index past the
    // slots.
    bool isUsed(quint32 index) const;
    // One past the highest used index; 0 when no slot is used.
    quint32 endIndex() const;

    // Stores `record` at `index`, or with -1 at the lowest free slot of the
    // first page that has one, and adds the element count of `model` (null:
    // none) to the element total. Answers the index; -1 when `index` is past
    // the slots or already used, or, for -1, when every slot is used (then
    // nothing changes).
    qint32 insert(qint32 index, const Pixture &record, const FixtureModel *model);
    // Stores `record` at `index` and adds the element count of its fixture
    // model as the calling thread's edit context sees it in `database` (a
    // model missing there adds nothing). False, and nothing changes, when
    // `index` is past the slots or already used. Throws
    // Archive::archive_exception when `database` is not open.
    bool insertAt(quint32 index, const Pixture &record, Archive::DatabaseId database = Archive::kCurrentDatabase);
    // Frees the slot and subtracts the element count of the record's fixture
    // model as committed in `database` (the total never drops below 0). The
    // record keeps its fields but its model becomes -1; a page left empty is
    // released. A free slot or an index past the slots changes nothing.
    // Throws Archive::archive_exception when `database` is not open.
    void remove(quint32 index, Archive::DatabaseId database = Archive::kCurrentDatabase);
    // Releases every page and sets the element total to 0.
    void clear();

    qint32 elementTotal() const { return m_elementTotal; }
    void setElementTotal(qint32 total) { m_elementTotal = total; }

    // The pages of the current stored form. A damaged page fails with
    // std::runtime_error (more than 10,240 records); used counts and highest
    // positions are taken from the free bits, positions beyond the stored
    // bits count as free. The element total is the container's to read.
    void loadPages(InStream &stream);
    void savePages(OutStream &stream) const;
    // The flat form of streams 72 to 197: a "vector" of records over all
    // slots and their free bits; every used index is stored (more than
    // kSlotCount records fail with std::runtime_error). The element total is
    // left alone.
    void loadFlat(InStream &stream);

    friend bool operator==(const FixtureSlotMap &, const FixtureSlotMap &) = default;

private:
    struct Page
    {
        // Empty, or kPageSize records.
        std::vector<Pixture> records;
        // Set = free, as stored; empty with the records.
        BitVector freeBits;
        // Set = used: the complement of freeBits, for word-wise walks over
        // the used slots.
        BitVector usedBits;
        quint16 usedCount = 0;
        qint16 highest = -1;

        bool isAllocated() const { return !records.empty(); }
        void allocate();
        void release();
        void markUsed(quint32 position);
        void markFree(quint32 position);

        friend bool operator==(const Page &, const Page &) = default;
    };

    // Steps shared by the inserts and the loads: stores the record at a free
    // index in range, allocating the page; no element count.
    void store(quint32 index, const Pixture &record);
    bool canStore(quint32 index) const;
    void addElements(qint64 count);

    std::array<Page, kPageCount> m_pages;
    qint32 m_elementTotal = 0;
};
