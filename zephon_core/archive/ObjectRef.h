#pragma once

// The address of one stored object: database, array and object id. A value
// that may name an object that no longer exists; reading it then gives an
// empty pointer. Stream form: three quint32 in the order array id, object id,
// database id. Thread: a value; its reads follow the rules of the functions
// they forward to.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectPtr.h"

class InStream;
class OutStream;

namespace Archive {

class ZEPHON_CORE_EXPORT ObjectRef
{
public:
    ObjectRef() = default;
    ObjectRef(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = kCurrentDatabase)
        : m_databaseId(databaseId), m_arrayId(arrayId), m_objectId(objectId)
    {
    }

    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }

    // As Archive::getObject, getObjectInContext and editObject for this
    // address; they throw as those do (code 3 or 8 for a missing database or
    // array, 14 or 15 for edit).
    ConstObjectPtr<ObjectBase> get() const;
    ConstObjectPtr<ObjectBase> getInContext() const;
    ObjectPtr<ObjectBase> edit() const;

    friend bool operator==(const ObjectRef &, const ObjectRef &) = default;

private:
    DatabaseId m_databaseId = kNoDatabase;
    ArrayId m_arrayId = kNoArray;
    ObjectId m_objectId = kNoObject;
};

ZEPHON_CORE_EXPORT OutStream &operator<<(OutStream &stream, const ObjectRef &ref);
ZEPHON_CORE_EXPORT InStream &operator>>(InStream &stream, ObjectRef &ref);

} // namespace Archive
