#pragma once

// The stored directory of the triggers (array 16): the user's decimal number of
// each of them. Held at array 0, object 7.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/programming/Trigger.h"
#include "zephon_core/archive/ArchiveDirectory.h"

using TriggerDirectory = ArchiveDirectory<Trigger, Trigger::kArrayId>;
