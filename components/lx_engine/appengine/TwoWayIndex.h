#pragma once

// A one-to-one index between two kinds of key, with one ordered view by each
// side: each side finds the other in logarithmic time. Both views are unique:
// an insertion whose first or second key is already present is refused and
// leaves the index unchanged. The usage records keep their "two-way number
// indexes" (object number <-> user number) and the IR-slot index in it.
//
// A plain value that copies deeply; thread: that of its owner.

#include <QtCore/qglobal.h>

#include <map>

namespace UsageTracker {

template <class First, class Second>
class TwoWayIndex
{
public:
    using FirstView = std::map<First, Second>;
    using SecondView = std::map<Second, First>;

    // Enters the pair unless `first` or `second` is already present; true
    // when entered.
    bool insert(const First &first, const Second &second)
    {
        if (m_byFirst.contains(first) || m_bySecond.contains(second))
            return false;
        m_byFirst.emplace(first, second);
        m_bySecond.emplace(second, first);
        return true;
    }

    // Erases the pair whose first key is `first`; false when there is none.
    bool eraseFirst(const First &first)
    {
        const auto found = m_byFirst.find(first);
        if (found == m_byFirst.end())
            return false;
        m_bySecond.erase(found->second);
        m_byFirst.erase(found);
        return true;
    }

    // Erases the pair whose second key is `second`; false when there is none.
    bool eraseSecond(const Second &second)
    {
        const auto found = m_bySecond.find(second);
        if (found == m_bySecond.end())
            return false;
        m_byFirst.erase(found->second);
        m_bySecond.erase(found);
        return true;
    }

    // The partner of a key, or null when the key is not entered. The pointer
    // lives as long as the pair stays in this index.
    const Second *findSecond(const First &first) const
    {
        const auto found = m_byFirst.find(first);
        return found == m_byFirst.end() ? nullptr : &found->second;
    }
    const First *findFirst(const Second &second) const
    {
        const auto found = m_bySecond.find(second);
        return found == m_bySecond.end() ? nullptr : &found->second;
    }

    const FirstView &byFirst() const { return m_byFirst; }
    const SecondView &bySecond() const { return m_bySecond; }
    bool empty() const { return m_byFirst.empty(); }
    std::size_t size() const { return m_byFirst.size(); }
    void clear()
    {
        m_byFirst.clear();
        m_bySecond.clear();
    }

    friend bool operator==(const TwoWayIndex &a, const TwoWayIndex &b) { return a.m_byFirst == b.m_byFirst; }

private:
    FirstView m_byFirst;
    SecondView m_bySecond;
};

// Object number (signed; first) <-> user number (second). Stepping in
// user-number order is nextByUserNumber / previousByUserNumber.
using TwoWayNumberIndex = TwoWayIndex<qint32, quint32>;

} // namespace UsageTracker
