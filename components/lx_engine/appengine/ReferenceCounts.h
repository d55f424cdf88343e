#pragma once

// Counts by key of how many project objects refer to each key: an entry is
// created with count 1, incremented while it exists, and erased instead of
// being decremented below 1, so a key is present exactly while its count is
// positive.
//
// A plain value that copies deeply; thread: that of its owner.

#include <QtCore/qglobal.h>

#include <map>

namespace UsageTracker {

template <class Key>
class ReferenceCounts
{
public:
    using Counts = std::map<Key, qint32>;

    // One reference more; returns the new count.
    qint32 add(const Key &key) { return ++m_counts[key]; }

    // One reference less; returns the new count (0: the key is gone). A key
    // that is absent stays absent and gives 0.
    qint32 remove(const Key &key)
    {
        const auto found = m_counts.find(key);
        if (found == m_counts.end())
            return 0;
        if (found->second <= 1) {
            m_counts.erase(found);
            return 0;
        }
        return --found->second;
    }

    // 0 for a key without references.
    qint32 count(const Key &key) const
    {
        const auto found = m_counts.find(key);
        return found == m_counts.end() ? 0 : found->second;
    }

    bool contains(const Key &key) const { return m_counts.contains(key); }
    const Counts &counts() const { return m_counts; }
    bool empty() const { return m_counts.empty(); }
    void clear() { m_counts.clear(); }

    friend bool operator==(const ReferenceCounts &, const ReferenceCounts &) = default;

private:
    Counts m_counts;
};

} // namespace UsageTracker
