#pragma once

// The open edit transaction of one thread on one database: its records and,
// per array, the thread's pending view (edited copies, added and restored
// objects, deleted markers) that reads through the transaction consult first.
// Owned by the thread's per-thread storage of the database and touched only
// by that thread; released by commit, rollback, or the end of the thread.

#include "zephon_core/archive/EditRecord.h"

#include <map>

namespace Archive {

struct EditContext
{
    using PendingMap = std::map<ObjectId, PointerBase>;

    EditRecords records;
    std::map<ArrayId, PendingMap> pending;

    // The pending entry of an id, or null.
    const PointerBase *pendingEntry(ArrayId arrayId, ObjectId objectId) const
    {
        const auto array = pending.find(arrayId);
        if (array == pending.end())
            return nullptr;
        const auto entry = array->second.find(objectId);
        return entry == array->second.end() ? nullptr : &entry->second;
    }
};

} // namespace Archive
