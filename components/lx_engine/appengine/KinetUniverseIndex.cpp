#include "components/lx_engine/appengine/KinetUniverseIndex.h"

namespace UsageTracker {

bool KinetUniverseIndex::insert(qint32 universe, const UniverseAddress &address)
{
    if (!m_byAddress.emplace(address, universe).second)
        return false;
    m_byUniverse.emplace(universe, address);
    return true;
}

void KinetUniverseIndex::eraseUniverse(qint32 universe)
{
    auto entry = m_byUniverse.lower_bound({universe, UniverseAddress{0, 0, 0}});
    // Kind 0 sorts first, so the walk starts at the universe's first entry.
    while (entry != m_byUniverse.end() && entry->first == universe) {
        m_byAddress.erase(entry->second);
        entry = m_byUniverse.erase(entry);
    }
}

} // namespace UsageTracker
