#pragma once

// Makes sure that one fixed place of the project database holds its section
// object. Thread: the edit transaction's.

#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

// When (arrayId, objectNumber) of `databaseId` does not hold an object of
// class T, adds a default-constructed T at exactly that number in the calling
// thread's open edit transaction; an object of class T that is there is left
// untouched. The place is judged as the transaction sees it (pending
// additions included), so a second call in the same transaction changes
// nothing. An object of another class at that number makes the addition fail
// with the database's error for an id that is taken (archive_exception code
// 16); that and every other database error passes on, with the transaction
// left open for the caller to roll back. Returns whether it added the object.
template <class T>
bool ensureSectionObject(Archive::ArrayId arrayId, Archive::ObjectId objectNumber, Archive::DatabaseId databaseId)
{
    if (Archive::ConstObjectPtr<T>(Archive::getObjectInContext(arrayId, objectNumber, databaseId)))
        return false;
    Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::make();
    Archive::ObjectId id = objectNumber;
    Archive::createObject(arrayId, id, object, databaseId);
    return true;
}
