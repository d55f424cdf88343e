#pragma once

// The committed state of a set of objects, taken while a transaction has
// them pending and put back later inside another transaction: the undo and
// redo of commands that create or delete objects. Per array id, per object
// id, the committed pointer (empty when the object did not exist). A value.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

#include <map>

namespace Archive {

using ChangeSnapshot = std::map<ArrayId, std::map<ObjectId, ConstObjectPtr<ObjectBase>>>;

// Every object the calling thread's open transaction touched, as committed
// now; empty without a transaction. Code 3 for a missing database.
ZEPHON_CORE_EXPORT ChangeSnapshot captureChanges(DatabaseId databaseId = kCurrentDatabase);

// Inside an open transaction, makes the committed state of every object of
// the snapshot equal to it: restores objects that are gone (unchecked),
// replaces those that differ, deletes those the snapshot lacks. Throws as
// the underlying changes (ObjectEdit.h).
ZEPHON_CORE_EXPORT void applyChanges(const ChangeSnapshot &snapshot, DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
