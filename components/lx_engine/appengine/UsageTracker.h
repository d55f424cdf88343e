#pragma once

// The where-used index of the open project: access to its usage records and
// the user-number pools kept in them.
//
// The records (one class per kind, FixtureUsage, GroupUsage, ...) are objects
// of array 37 ("usage_tracker") of the current database (id 0), under the
// object number that equals their kind (kKind of the class). They are never
// saved: project initialisation creates the missing ones (ensureUsageObjects)
// and fills them; the commands change them inside their own edit
// transactions, so the records commit and roll back with the objects.
//
// Access: record<T>() reads a record (the calling thread's pending edits
// first, or the committed state), editRecord<T>() gives the calling thread's
// writable copy (cloned once per transaction). Both answer an empty pointer
// when the record is absent. A read pointer keeps its record alive: hold it
// (or a UsageHandle made from it) for as long as a reference into the record
// is used, since a commit on another thread may replace the record at any
// time. Database errors (archive_exception: 3 no database, 14 no edit
// transaction, 15 on the thread delivering change signals, 16 number taken)
// are not caught here; they reach the caller.
//
// User numbers are unique within a kind (named by its archive array id) or,
// for kinds that belong to an owner, within that owner. Pools by array id
// (owner -1 or the numbered object for the kinds with one pool):
//   one pool of kNumberPoolCapacity: 2, 5, 6, 14, 16, 19, 21, 45, 46, 48, 54;
//   of 201 (numbers 1 to 200): 50;
//   per owner, made on demand by the writable lookup: 24, 25, 36, 43, 44, 47
//   and 98 (kNumberPoolCapacity), 41 (257: numbers 1 to 256);
//   per controller, made only when the controller is registered: 57.
// Any other array id has no pool: takes answer 0, look-ups 0 or false.
//
// Thread: reads on any thread; writes on the thread of the edit transaction
// (the GUI thread in the running program). No lock of its own: every call
// goes through the database.
//
// Including this header gives every operation on the index as well (the
// updates, queries, look-ups and the rebuild); none of those headers
// includes this one.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/ReferenceUpdates.h"
#include "components/lx_engine/appengine/TimelineReferenceUpdates.h"
#include "components/lx_engine/appengine/UsageHandle.h"
#include "components/lx_engine/appengine/UsageLookups.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageRebuild.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

namespace UsageTracker {

// The array that holds the usage records, and its number of slots.
inline constexpr Archive::ArrayId kUsageArray = 37;
inline constexpr quint32 kUsageArraySlots = 41;

// The owner argument of the kinds with one project-wide pool.
inline constexpr qint32 kNoOwner = -1;

// Which state a read sees.
enum class View {
    Committed, // the committed record; other threads' and own pending edits unseen
    InContext, // the calling thread's pending copy when it has one, else committed
};

// Get-or-create of one record: when the committed object at (arrayId,
// objectId) of database `databaseId` is not a T, adds a fresh T under
// objectId in the calling thread's edit transaction. A committed T stays as
// it is (not cleared). Pending additions are not seen, so a second call in
// the same transaction fails with code 16, as does a number held by an
// object of another class. Callers pass (kUsageArray, T::kKind, 0).
template <class T>
void ensureUsageObject(Archive::ArrayId arrayId, Archive::ObjectId objectId, Archive::DatabaseId databaseId)
{
    if (Archive::ConstObjectPtr<T>(Archive::getObject(arrayId, objectId, databaseId)))
        return;
    auto fresh = Archive::ObjectPtr<T>::make();
    Archive::ObjectId id = objectId;
    Archive::createObject(arrayId, id, fresh, databaseId);
}

// Get-or-create of all 36 records of the current database, in the order of
// project initialisation. Needs an open edit transaction.
LX_ENGINE_EXPORT void ensureUsageObjects();

// The record of class T in the current database; empty when absent.
template <class T>
Archive::ConstObjectPtr<T> record(View view = View::InContext)
{
    return Archive::ConstObjectPtr<T>(view == View::Committed
                                          ? Archive::getObject(kUsageArray, T::kKind, Archive::kCurrentDatabase)
                                          : Archive::getObjectInContext(kUsageArray, T::kKind, Archive::kCurrentDatabase));
}

// The calling thread's writable copy of the record of class T; empty when
// the record is absent (nothing is then recorded in the transaction). The
// copy is made on the first call of a transaction and returned again by
// later calls; it stays alive until the transaction ends.
template <class T>
Archive::ObjectPtr<T> editRecord()
{
    return Archive::editObject<T>(T::kKind, Archive::kCurrentDatabase);
}

// ---- User-number pools ----

// What takeNumber did.
enum class TakeOutcome {
    Taken,        // the number was free and is now taken
    AlreadyTaken, // it was taken before; nothing counted
    OutOfRange,   // at or above the pool's capacity; nothing changed
    NoPool,       // the array (or owner) has no pool
};

// The pool of `array` (and `owner`) in the calling thread's writable copy of
// its record, making a per-owner pool when the array's pools are made on
// demand. Null for an array without pools, for array 57 when the controller
// has no pool, and when the record is absent. The pointer is valid until the
// transaction ends. Needs an open edit transaction.
LX_ENGINE_EXPORT NumberPool *editableNumberPool(Archive::ArrayId array, qint32 owner);

// The pool in the read view (the calling thread's pending edits first;
// committed for array 45), kept alive by the handle; not found (isFound()
// false) for an array without pools or an owner without one. Never makes a
// pool.
LX_ENGINE_EXPORT UsageHandle<NumberPool> numberPool(Archive::ArrayId array, qint32 owner);

// Takes the next free number (the lowest free number above the pool's hint,
// else the lowest above 0) and records it (recordUserNumber with the owner
// as the numbered object); 0, with nothing recorded, when there is no pool
// or no free number.
LX_ENGINE_EXPORT quint32 takeNextFreeNumber(Archive::ArrayId array, qint32 owner);

// Takes `number` in the editable pool; `moveHint` moves the pool's search
// hint to it (to 0 for the top number). Only a free number is counted;
// a taken one or one at or above the capacity changes no count. The number
// is recorded (recordUserNumber) unless it is out of range.
LX_ENGINE_EXPORT TakeOutcome takeNumber(Archive::ArrayId array, quint32 number, bool moveHint, qint32 owner);

// The same take in a pool the caller holds (Taken, AlreadyTaken or
// OutOfRange); nothing is recorded.
LX_ENGINE_EXPORT TakeOutcome takeInPool(NumberPool &pool, quint32 number, bool moveHint);

// Logs a take that counted nothing (AlreadyTaken, OutOfRange) of user number
// `number` for `object` (the numbered object, or the pool's owner), named
// `what`; the other outcomes log nothing. The take goes on: callers rebuild
// from project data that may hold duplicates.
LX_ENGINE_EXPORT void logRefusedTake(const char *what, quint32 number, qint32 object, TakeOutcome outcome);

// Frees `number` in the editable pool (nothing when it is free already or
// there is no pool) and, for arrays 2, 48 and 50, forgets the numbered
// object `owner` in the record's two-way number index.
LX_ENGINE_EXPORT void releaseNumber(Archive::ArrayId array, quint32 number, qint32 owner);

// The next free number after (forward) or before `from`, wrapping; `from`
// itself is never the answer. 0 when there is no pool or it is full.
LX_ENGINE_EXPORT quint32 nextFreeNumber(Archive::ArrayId array, quint32 from, bool forward, qint32 owner);

// True when the pool exists and `number` is free in it (never for 0 or a
// number at or above the capacity).
LX_ENGINE_EXPORT bool isNumberFree(Archive::ArrayId array, quint32 number, qint32 owner);

// What takeNextFreeNumber would take now; 0 when there is no pool or no
// free number.
LX_ENGINE_EXPORT quint32 peekNextFreeNumber(Archive::ArrayId array, qint32 owner);

// For arrays 2, 48 and 50 enters (object, number) in fixtureNumberIndex,
// sceneNumberIndex or stationNumberIndex; ignored when either side is
// present, when `object` is -1 or `number` is 0. Nothing for other arrays.
LX_ENGINE_EXPORT void recordUserNumber(Archive::ArrayId array, qint32 object, quint32 number);

} // namespace UsageTracker
