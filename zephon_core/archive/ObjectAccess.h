#pragma once

// Reading the arrays and objects of a database by id. Database id 0 is the
// current database; a missing database throws archive_exception code 3 and
// a missing array code 8 (findArray returns null instead).
//
// Thread: any. Committed reads take the database's data lock for one slot
// copy; reads in context see the calling thread's open transaction first.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

#include <QtCore/QString>

namespace Archive {

class ArrayBase;

ZEPHON_CORE_EXPORT ArrayBase *findArray(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);
// Highest id + 1; 0 for an unlimited array.
ZEPHON_CORE_EXPORT quint32 arrayCapacity(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);
// Objects present in the committed array.
ZEPHON_CORE_EXPORT quint32 objectCount(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);
// The slot vector's length: the highest id ever stored + 1.
ZEPHON_CORE_EXPORT quint32 arraySlotCount(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);
ZEPHON_CORE_EXPORT QString arrayName(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);

// The committed object with its slot's sequence number and stamp; empty for
// an empty slot or an id beyond the end.
ZEPHON_CORE_EXPORT ConstObjectPtr<ObjectBase> getObject(ArrayId arrayId, ObjectId objectId,
                                                        DatabaseId databaseId = kCurrentDatabase);
// The object as the calling thread's transaction sees it: its pending copy,
// addition or restore wins, its deletion reads as empty; otherwise (and on
// the thread delivering the database's changes) the committed object.
ZEPHON_CORE_EXPORT ConstObjectPtr<ObjectBase> getObjectInContext(ArrayId arrayId, ObjectId objectId,
                                                                 DatabaseId databaseId = kCurrentDatabase);

// Typed reads for a class that names its array (static constexpr ArrayId
// kArrayId); an object of another class reads as empty.
template <class T>
ConstObjectPtr<T> getObject(ObjectId objectId, DatabaseId databaseId = kCurrentDatabase)
{
    return ConstObjectPtr<T>(getObject(T::kArrayId, objectId, databaseId));
}

template <class T>
ConstObjectPtr<T> getObjectInContext(ObjectId objectId, DatabaseId databaseId = kCurrentDatabase)
{
    return ConstObjectPtr<T>(getObjectInContext(T::kArrayId, objectId, databaseId));
}

} // namespace Archive
