#include "zephon_core/archive/ObjectRef.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"

namespace Archive {

ConstObjectPtr<ObjectBase> ObjectRef::get() const
{
    return getObject(m_arrayId, m_objectId, m_databaseId);
}

ConstObjectPtr<ObjectBase> ObjectRef::getInContext() const
{
    return getObjectInContext(m_arrayId, m_objectId, m_databaseId);
}

ObjectPtr<ObjectBase> ObjectRef::edit() const
{
    return editObject(m_arrayId, m_objectId, m_databaseId);
}

OutStream &operator<<(OutStream &stream, const ObjectRef &ref)
{
    stream << quint32(ref.arrayId()) << quint32(ref.objectId()) << quint32(ref.databaseId());
    return stream;
}

InStream &operator>>(InStream &stream, ObjectRef &ref)
{
    quint32 arrayId = 0;
    quint32 objectId = 0;
    quint32 databaseId = 0;
    stream >> arrayId >> objectId >> databaseId;
    ref = ObjectRef(arrayId, objectId, DatabaseId(databaseId));
    return stream;
}

} // namespace Archive
