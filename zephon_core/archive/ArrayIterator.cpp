#include "zephon_core/archive/ArrayIterator.h"

#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"

namespace Archive {

bool ArrayIteratorBase::step()
{
    if (m_atEnd)
        return false;
    ConstObjectPtr<ObjectBase> next = m_inContext ? m_array->nextObjectInContext(m_position)
                                                  : m_array->nextObject(m_position);
    if (!next) {
        m_atEnd = true;
        m_current = ConstObjectPtr<ObjectBase>();
        return false;
    }
    m_position = next->objectId();
    m_current = std::move(next);
    return true;
}

ArrayIterator<ObjectBase> arrayIterator(ArrayId arrayId, DatabaseId databaseId)
{
    return ArrayIteratorBase(database(databaseId).array(arrayId), false);
}

ArrayIterator<ObjectBase> arrayIteratorInContext(ArrayId arrayId, DatabaseId databaseId)
{
    return ArrayIteratorBase(database(databaseId).array(arrayId), true);
}

} // namespace Archive
