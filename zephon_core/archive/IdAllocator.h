#pragma once

// Hands out the object ids of one array. Ids go out in increasing order until
// more than kReuseThreshold released ids are waiting or the capacity is used
// up; only then are released ids reused, oldest first, so that a deleted id
// is not handed to a new object at once. Free ids are kept as runs, so a
// given id far beyond the others costs one run, not one entry per skipped id.
//
// Thread: not locked; the owning array's database guards it with its edit
// lock.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <list>
#include <map>
#include <optional>
#include <vector>

namespace Archive {

class ZEPHON_CORE_EXPORT IdAllocator
{
public:
    static constexpr quint32 kReuseThreshold = 100;

    // Ids 0 to capacity - 1; capacity 0 places no limit. kNoObject is never
    // handed out.
    explicit IdAllocator(quint32 capacity);

    // The next id by the rules above; none when every id is in use.
    [[nodiscard]] std::optional<ObjectId> allocateAny();
    // Reserves `id`: false when it lies above the highest id, or lies below
    // the next id and is not free (in use or reserved). An id at or beyond
    // the next id makes every id in between free, in increasing order.
    // The caller refuses ids whose slot holds an object before asking.
    [[nodiscard]] bool allocate(ObjectId id);
    // Appends `id` to the free list. An id already free, and an id never
    // handed out (at or beyond the next id), is left alone.
    void release(ObjectId id);
    // Back to a fresh allocator of the same capacity.
    void clear();

    ObjectId nextId() const { return m_nextId; }
    ObjectId highestId() const { return m_highestId; }
    quint64 freeCount() const { return m_freeCount; }
    bool isFree(ObjectId id) const;
    // The free ids, oldest first. For diagnostics and tests: the list may be long.
    std::vector<ObjectId> freeIds() const;

private:
    struct Run
    {
        ObjectId first;
        ObjectId last;
    };
    using RunList = std::list<Run>;

    std::map<ObjectId, RunList::iterator>::iterator findRun(ObjectId id);
    void appendRun(ObjectId first, ObjectId last);
    void removeFromRun(std::map<ObjectId, RunList::iterator>::iterator entry, ObjectId id);

    ObjectId m_highestId;
    ObjectId m_nextId = 0;
    quint64 m_freeCount = 0;
    RunList m_runs;                                    // oldest first
    std::map<ObjectId, RunList::iterator> m_runByFirst; // the same runs, by first id
};

} // namespace Archive
