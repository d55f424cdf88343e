#include "applications/lanterix/widgets/PatchCache.h"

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

std::vector<PatchRecordContainer::Entry> PatchCache::findPatchByUniverse(quint32 universeId) const
{
    return m_records.onUniverse(universeId);
}
