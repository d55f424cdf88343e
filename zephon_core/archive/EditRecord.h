#pragma once

// One change recorded by an edit transaction, keyed by (array id, object id)
// in the transaction's context. Internal to the database; exported for its
// tests.

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/PointerBase.h"

#include <map>
#include <utility>

namespace Archive {

enum class EditKind : quint32 {
    Edit = 0,            // edit or replace: the new object
    Add = 1,             // the added object; its id is reserved
    Delete = 2,          // the copy being edited when one was made
    AddedAndDeleted = 4, // no object; its id stays reserved until the end
    Restore = 5,         // the restored object; its id is reserved
};

struct EditRecord
{
    EditKind kind = EditKind::Edit;
    // Its sequence number is the slot's as the change was based on it
    // (the expected value for edit, replace and add).
    PointerBase object;
    // Delete: the sequence number the deleted object had when it was read.
    // Restore: the slot's expected value minus one, or kNoCheck.
    quint32 expectedSequence = 0;

    static constexpr quint32 kNoCheck = 0xFFFFFFFFu;
};

using EditKey = std::pair<ArrayId, ObjectId>;
using EditRecords = std::map<EditKey, EditRecord>;

} // namespace Archive
