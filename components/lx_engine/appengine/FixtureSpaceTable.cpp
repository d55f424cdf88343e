#include "components/lx_engine/appengine/FixtureSpaceTable.h"

#include <limits>

namespace UsageTracker {

void FixtureSpaceTable::addInstance(qint32 fixture, qint32 space)
{
    const auto [entry, added] = m_byFixture.try_emplace(fixture, Entry{space, 0});
    if (added)
        m_bySpace.emplace(space, fixture);
    ++entry->second.instanceCount;
}

void FixtureSpaceTable::removeInstance(qint32 fixture)
{
    const auto found = m_byFixture.find(fixture);
    if (found == m_byFixture.end())
        return;
    if (found->second.instanceCount > 1) {
        --found->second.instanceCount;
        return;
    }
    m_bySpace.erase({found->second.space, fixture});
    m_byFixture.erase(found);
}

qint32 FixtureSpaceTable::spaceOf(qint32 fixture) const
{
    const auto found = m_byFixture.find(fixture);
    return found == m_byFixture.end() ? -1 : found->second.space;
}

qint32 FixtureSpaceTable::instanceCount(qint32 fixture) const
{
    const auto found = m_byFixture.find(fixture);
    return found == m_byFixture.end() ? 0 : found->second.instanceCount;
}

std::set<qint32> FixtureSpaceTable::fixturesIn(qint32 space) const
{
    std::set<qint32> fixtures;
    for (auto entry = m_bySpace.lower_bound({space, std::numeric_limits<qint32>::min()});
         entry != m_bySpace.end() && entry->first == space; ++entry)
        fixtures.insert(entry->second);
    return fixtures;
}

} // namespace UsageTracker
