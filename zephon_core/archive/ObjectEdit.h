#pragma once

// The changes an edit transaction makes (see Transaction.h). Each acts on
// the calling thread's open transaction of the database (0: the current
// one), is seen only by that thread until the commit, and throws
// archive_exception: code 15 on the thread delivering the database's change
// signals, 14 without an open transaction, 3 or 8 for a missing database or
// array, and the codes named below; after such an error the transaction is
// open and unchanged.
//
// Thread: the transaction's.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectPtr.h"

namespace Archive {

// Adds a new object under `objectId`, or under any free id when it is -1
// (kAnyObject); the id is written back into `objectId` and the object.
// The pointer form also takes the slot's sequence number, so that the same
// pointer can delete the object again within the transaction. Code 16 when
// no id can be given (the id is taken or above the capacity, or the array is
// full); code 0 for a pointer without an object.
ZEPHON_CORE_EXPORT void createObject(ArrayId arrayId, ObjectId &objectId, PointerBase &object,
                                     DatabaseId databaseId = kCurrentDatabase);
ZEPHON_CORE_EXPORT void createObject(ArrayId arrayId, ObjectId &objectId, const PointerBase &object,
                                     DatabaseId databaseId = kCurrentDatabase);

// The thread's writable copy of the object, made by clone() on the first
// request and the same copy afterwards; empty when the object does not exist
// or was deleted in this transaction.
ZEPHON_CORE_EXPORT ObjectPtr<ObjectBase> editObject(ArrayId arrayId, ObjectId objectId,
                                                    DatabaseId databaseId = kCurrentDatabase);

// Typed form for a class that names its array (static constexpr ArrayId
// kArrayId); an object of another class gives an empty pointer.
template <class T>
ObjectPtr<T> editObject(ObjectId objectId, DatabaseId databaseId = kCurrentDatabase)
{
    return ObjectPtr<T>(editObject(T::kArrayId, objectId, databaseId));
}

// Deletes the object the pointer designates (by the object's id). Code 19
// for a pointer without an object; code 20 when the thread holds a copy of
// it whose sequence number differs from the pointer's. A stale pointer of an
// object not otherwise touched fails only at the commit (code 1). Deleting
// an object added in this transaction leaves nothing to commit; deleting one
// restored in it drops the restore and frees its id at once.
ZEPHON_CORE_EXPORT void deleteObject(ArrayId arrayId, const PointerBase &object,
                                     DatabaseId databaseId = kCurrentDatabase);

// Puts `newObject` (of any class) in place of the committed object.
// Code 25 when the transaction already changed that id; 26 when the slot is
// empty or `newObject` is; 27 when `expectedSequence` is not the slot's.
ZEPHON_CORE_EXPORT void replaceObjectAt(ArrayId arrayId, ObjectId objectId, quint32 expectedSequence,
                                        const PointerBase &newObject, DatabaseId databaseId = kCurrentDatabase);

// Puts a deleted object back under its own id (undo of a delete). The commit
// checks that the slot's sequence number is one edit step past
// `expectedSequence`, unless that is EditRecord::kNoCheck (-1). Code 23 for a
// pointer without an object, 21 when the transaction already changed the id,
// 22 when the slot holds an object, 24 when the id cannot be reserved.
ZEPHON_CORE_EXPORT void restoreObject(ArrayId arrayId, const PointerBase &object, quint32 expectedSequence,
                                      DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
