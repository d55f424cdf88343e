#pragma once

// The four optional callbacks a database is opened with (the document frame
// hands the same table to every database it opens). Each is called on the
// thread doing the work, with the database's id.

#include "zephon_core/archive/ArchiveIds.h"

#include <functional>

namespace Archive {

struct DatabaseCallbacks
{
    // [0] After the change signals of each commit, on the committing thread,
    // while further commits wait.
    std::function<void(DatabaseId)> editFinished;
    // [1] When a save begins (true) and when it ends (false).
    std::function<void(DatabaseId, bool begins)> save;
    // [2] Before the slots of an array are written, with their number.
    std::function<void(DatabaseId, ArrayId, quint32 slotCount)> arrayWriteBegins;
    // [3] For each slot written, with its index.
    std::function<void(DatabaseId, ArrayId, quint32 slotIndex)> slotWritten;
};

} // namespace Archive
