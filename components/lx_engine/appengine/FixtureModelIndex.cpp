#include "components/lx_engine/appengine/FixtureModelIndex.h"

#include "components/lx_engine/appengine/UsageIndexPrimitives.h"

namespace UsageTracker {

void FixtureModelIndex::insert(const Entry &entry)
{
    eraseKey(entry.libraryKey);
    m_byKey.insert_or_assign(entry.libraryKey, entry);
    m_byUuid.insert_or_assign(entry.uuid, entry.libraryKey);
    if (entry.objectNumber != -1)
        m_byObject.insert_or_assign(entry.objectNumber, entry.libraryKey);
}

bool FixtureModelIndex::eraseKey(qint32 libraryKey)
{
    const auto found = m_byKey.find(libraryKey);
    if (found == m_byKey.end())
        return false;
    eraseEntryNaming(m_byUuid, found->second.uuid, libraryKey);
    eraseEntryNaming(m_byObject, found->second.objectNumber, libraryKey);
    m_byKey.erase(found);
    return true;
}

const FixtureModelIndex::Entry *FixtureModelIndex::findByKey(qint32 libraryKey) const
{
    const auto found = m_byKey.find(libraryKey);
    return found == m_byKey.end() ? nullptr : &found->second;
}

const FixtureModelIndex::Entry *FixtureModelIndex::findByUuid(const QUuid &uuid) const
{
    const auto found = m_byUuid.find(uuid);
    return found == m_byUuid.end() ? nullptr : findByKey(found->second);
}

const FixtureModelIndex::Entry *FixtureModelIndex::findByObject(qint32 objectNumber) const
{
    const auto found = m_byObject.find(objectNumber);
    return found == m_byObject.end() ? nullptr : findByKey(found->second);
}

} // namespace UsageTracker
