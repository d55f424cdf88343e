#include "zephon_core/archive/IdAllocator.h"

namespace Archive {

IdAllocator::IdAllocator(quint32 capacity)
    // capacity - 1 in unsigned arithmetic: 0 gives the largest id, which is
    // then lowered by one so that the "no object" value never goes out.
    : m_highestId(capacity == 0 || capacity - 1 == kNoObject ? kNoObject - 1 : capacity - 1)
{
}

std::optional<ObjectId> IdAllocator::allocateAny()
{
    const bool reuse = m_freeCount > kReuseThreshold || m_nextId > m_highestId;
    if (!reuse)
        return m_nextId++;
    if (m_runs.empty())
        return std::nullopt;
    const ObjectId id = m_runs.front().first;
    removeFromRun(m_runByFirst.find(id), id);
    return id;
}

bool IdAllocator::allocate(ObjectId id)
{
    if (id > m_highestId)
        return false;
    if (id < m_nextId) {
        const auto entry = findRun(id);
        if (entry == m_runByFirst.end())
            return false;
        removeFromRun(entry, id);
        return true;
    }
    if (id > m_nextId)
        appendRun(m_nextId, id - 1);
    m_nextId = id + 1;
    return true;
}

void IdAllocator::release(ObjectId id)
{
    if (id >= m_nextId || isFree(id))
        return;
    appendRun(id, id);
}

void IdAllocator::clear()
{
    m_nextId = 0;
    m_freeCount = 0;
    m_runs.clear();
    m_runByFirst.clear();
}

bool IdAllocator::isFree(ObjectId id) const
{
    return const_cast<IdAllocator *>(this)->findRun(id) != m_runByFirst.end();
}

std::vector<ObjectId> IdAllocator::freeIds() const
{
    std::vector<ObjectId> ids;
    for (const Run &run : m_runs) {
        for (ObjectId id = run.first;; ++id) {
            ids.push_back(id);
            if (id == run.last)
                break;
        }
    }
    return ids;
}

std::map<ObjectId, IdAllocator::RunList::iterator>::iterator IdAllocator::findRun(ObjectId id)
{
    auto entry = m_runByFirst.upper_bound(id);
    if (entry == m_runByFirst.begin())
        return m_runByFirst.end();
    --entry;
    return entry->second->last >= id ? entry : m_runByFirst.end();
}

void IdAllocator::appendRun(ObjectId first, ObjectId last)
{
    m_freeCount += quint64(last - first) + 1;
    // Joining the newest run keeps the order: its ids stay just before ours.
    if (!m_runs.empty() && m_runs.back().last != kNoObject && m_runs.back().last + 1 == first) {
        m_runs.back().last = last;
        return;
    }
    m_runs.push_back(Run{first, last});
    m_runByFirst.emplace(first, std::prev(m_runs.end()));
}

void IdAllocator::removeFromRun(std::map<ObjectId, RunList::iterator>::iterator entry, ObjectId id)
{
    const RunList::iterator run = entry->second;
    --m_freeCount;
    if (run->first == run->last) {
        m_runs.erase(run);
        m_runByFirst.erase(entry);
    } else if (id == run->first) {
        m_runByFirst.erase(entry);
        run->first = id + 1;
        m_runByFirst.emplace(run->first, run);
    } else if (id == run->last) {
        run->last = id - 1;
    } else {
        // Split in place: the upper part keeps the run's place in the order.
        const Run upper{id + 1, run->last};
        run->last = id - 1;
        const RunList::iterator inserted = m_runs.insert(std::next(run), upper);
        m_runByFirst.emplace(upper.first, inserted);
    }
}

} // namespace Archive
