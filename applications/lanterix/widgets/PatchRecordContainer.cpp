#include "applications/lanterix/widgets/PatchRecordContainer.h"

#include <algorithm>

bool PatchRecordContainer::insert(const Entry &entry)
{
    if (std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end())
        return false;
    m_entries.push_back(entry);
    return true;
}

std::vector<PatchRecordContainer::Entry> PatchRecordContainer::onUniverse(quint32 universe) const
{
    std::vector<Entry> result;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(result),
                 [universe](const Entry &entry) { return entry.universe == universe; });
    return result;
}
