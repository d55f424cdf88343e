#include "zephon_core/archive/ObjectChangeSignal.h"

namespace Archive {

ObjectChangeSignal::ObjectChangeSignal(DatabaseId databaseId, ArrayId arrayId, ObjectId objectId,
                                       ConstObjectPtr<ObjectBase> newObject,
                                       ConstObjectPtr<ObjectBase> oldObject)
    : m_databaseId(databaseId)
    , m_arrayId(arrayId)
    , m_objectId(objectId)
    , m_newObject(std::move(newObject))
    , m_oldObject(std::move(oldObject))
{
}

ObjectChangeSignal::~ObjectChangeSignal() = default;

} // namespace Archive
