#include "zephon_core/archive/ObjectEdit.h"

#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"

namespace Archive {

void createObject(ArrayId arrayId, ObjectId &objectId, PointerBase &object, DatabaseId databaseId)
{
    database(databaseId).addObject(arrayId, objectId, object);
}

void createObject(ArrayId arrayId, ObjectId &objectId, const PointerBase &object, DatabaseId databaseId)
{
    PointerBase copy(object);
    database(databaseId).addObject(arrayId, objectId, copy);
}

ObjectPtr<ObjectBase> editObject(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId)
{
    return database(databaseId).editObject(arrayId, objectId);
}

void deleteObject(ArrayId arrayId, const PointerBase &object, DatabaseId databaseId)
{
    database(databaseId).deleteObject(arrayId, object);
}

void replaceObjectAt(ArrayId arrayId, ObjectId objectId, quint32 expectedSequence, const PointerBase &newObject,
                     DatabaseId databaseId)
{
    database(databaseId).replaceObject(arrayId, objectId, expectedSequence, newObject);
}

void restoreObject(ArrayId arrayId, const PointerBase &object, quint32 expectedSequence, DatabaseId databaseId)
{
    database(databaseId).restoreObject(arrayId, object, expectedSequence);
}

} // namespace Archive
