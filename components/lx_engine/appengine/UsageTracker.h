#pragma once

// The where-used index of the open project: here only its user-number pools.
// User numbers are unique within a kind of object (named by its archive
// array id) or, for kinds that belong to an owner, within that owner (the
// instances of one IO module, the pixture groups of one pixture container).
// Each pool is a bit set over the numbers 0 to capacity - 1 in which a set
// bit marks a free number; number 0 is never handed out.
//
// Pools, by array id (owner -1 for the kinds with one pool):
//   one pool of 100,000: 2, 5, 6, 14, 16, 19, 21, 45, 46, 48, 54; of 201: 50
//   per owner, made on the owner's first take or by makeNumberPool: 24, 25, 36, 43, 44, 47, 98 (100,000 each)
//   and 41 (257: numbers 1 to 256)
// Any other array id has no pool: takes answer 0 and change nothing, look-ups
// answer 0 or false.
//
// Stand-in: holds the number pools alone, in this object, with no link to a
// project database, edit transactions, the pool release and the records of
// who uses what; the usage tracker's own subsystem grows it into the index
// kept in the project's "usage_tracker" section.
//
// Thread: the one that edits the project; not locked.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <map>
#include <utility>

class LX_ENGINE_EXPORT UsageTracker
{
public:
    // The owner argument of the kinds with one project-wide pool.
    static constexpr qint32 kNoOwner = -1;

    UsageTracker();

    // Takes the next free number of the pool (the lowest free number above
    // the search hint, else the lowest above 0), moves the hint to it and
    // returns it; 0 when there is no pool or no free number.
    quint32 takeNextFreeNumber(Archive::ArrayId array, qint32 owner);
    // Takes `number` without looking whether it was free (taking it twice
    // counts it twice); `moveHint` moves the search hint to it. A number
    // outside the pool changes nothing.
    void takeNumber(Archive::ArrayId array, quint32 number, bool moveHint, qint32 owner);
    // The next free number after `from`, searching up (wrapping to the lowest
    // free number above 0) or down (wrapping from 0 to the top); `from` is
    // never the answer. 0 when there is no pool or it is full. Never makes a
    // pool.
    quint32 nextFreeNumber(Archive::ArrayId array, quint32 from, bool forward, qint32 owner) const;
    // Whether `number` is free; false without a pool and for numbers outside
    // it. Never makes a pool.
    bool isNumberFree(Archive::ArrayId array, quint32 number, qint32 owner) const;

    // Gives `owner` its pool of `array` when that array keeps one per owner
    // and the owner has none yet, as registering the owner does (a pixture
    // container when it is entered, an IO module when the project is read).
    void makeNumberPool(Archive::ArrayId array, qint32 owner);

    // The capacity of the pools of `array`, 0 for an array without pools.
    static quint32 poolCapacity(Archive::ArrayId array);

private:
    struct Pool
    {
        explicit Pool(quint32 capacity);

        BitVector free;
        quint32 hint = 0;
        quint32 takenCount = 1; // number 0 is taken from the start
        quint32 capacity() const { return quint32(free.size()); }
        bool full() const { return takenCount >= capacity(); }
    };

    Pool *editablePool(Archive::ArrayId array, qint32 owner);
    const Pool *pool(Archive::ArrayId array, qint32 owner) const;

    std::map<std::pair<Archive::ArrayId, qint32>, Pool> m_pools;
};
