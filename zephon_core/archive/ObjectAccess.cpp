#include "zephon_core/archive/ObjectAccess.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"

namespace Archive {

ArrayBase *findArray(ArrayId arrayId, DatabaseId databaseId)
{
    if (!databaseExists(databaseId))
        return nullptr;
    try {
        return database(databaseId).findArray(arrayId);
    } catch (const archive_exception &) {
        return nullptr; // closed between the two calls: as if it never existed
    }
}

quint32 arrayCapacity(ArrayId arrayId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->capacity();
}

quint32 objectCount(ArrayId arrayId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->objectCount();
}

quint32 arraySlotCount(ArrayId arrayId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->slotCount();
}

QString arrayName(ArrayId arrayId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->name();
}

ConstObjectPtr<ObjectBase> getObject(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->objectAt(objectId);
}

ConstObjectPtr<ObjectBase> getObjectInContext(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return database(databaseId).array(arrayId)->objectInContext(objectId);
}

} // namespace Archive
