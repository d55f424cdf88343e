#include "applications/lanterix/widgets/PatchCache.h"

#include "components/lx_engine/appengine/UsageTypes.h"

#include <algorithm>
#include <utility>

PatchCache &PatchCache::instance()
{
    // Never destroyed: it may be asked while other process-wide objects end.
    static PatchCache *const cache = new PatchCache;
    return *cache;
}

void PatchCache::insertRecord(const PatchRecordContainer::Entry &entry)
{
    m_records.insert(entry);
}

void PatchCache::clear()
{
    m_records.clear();
}

void PatchCache::flush()
{
    if (m_changedUniverses.isEmpty() && m_changedFixtures.isEmpty())
        return;
    const QSet<quint32> universes = std::exchange(m_changedUniverses, {});
    const QSet<qint32> fixtures = std::exchange(m_changedFixtures, {});
    Q_EMIT patchChanged(universes, fixtures);
}

std::vector<PatchRecordContainer::Entry> PatchCache::findPatchByUniverse(quint32 universeId) const
{
    return m_records.onUniverse(universeId);
}

std::vector<PatchRecordContainer::Entry> PatchCache::findPatchByFixture(qint32 fixture) const
{
    std::vector<PatchRecordContainer::Entry> result;
    std::copy_if(m_records.entries().begin(), m_records.entries().end(), std::back_inserter(result),
                 [fixture](const PatchRecordContainer::Entry &entry) {
                     return entry.container == -1 && entry.number == fixture;
                 });
    return result;
}

std::vector<PatchRecordContainer::Entry> PatchCache::findPatchByFixturePart(quint32 partKey) const
{
    std::vector<PatchRecordContainer::Entry> result;
    std::copy_if(m_records.entries().begin(), m_records.entries().end(), std::back_inserter(result),
                 [partKey](const PatchRecordContainer::Entry &entry) {
                     return UsageTracker::packPixtureKey(entry.number, entry.container) == partKey;
                 });
    return result;
}

void PatchCache::rebuild()
{
    clear();
}
