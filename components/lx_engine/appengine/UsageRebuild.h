#pragma once

// Rebuilding the where-used index of the open project from the whole
// project. The usage records are never saved: each time a project is opened,
// the project-initialisation hook opens an edit transaction on the current
// database and calls activateProject as its first step; the hook commits
// after its own further steps, so other readers see the records only then.
//
// The rebuild walks the project's arrays (committed state) in a fixed order,
// because later steps read what earlier ones wrote: the fixture-model index
// before fixtures, the controller record before layouts, layouts before
// fixture instances, pixture containers before pixture groups, IO modules
// before IO-module instances. Objects are entered through the same add
// operations the commands use (UsageUpdates.h, DeviceRegistration.h,
// ReferenceUpdates.h, TimelineReferenceUpdates.h, ...), so that a rebuilt
// index and one kept current by those operations agree.
//
// User numbers read from the file are taken only when free and in range:
// a duplicate or out-of-range number is written to the debug output and the
// rebuild goes on (the first object keeps the number). Dangling references
// are entered like any other; only -1 ("no object") is skipped.
//
// Failure: database errors (Archive::archive_exception) are not caught; they
// reach the caller, whose transaction guard rolls everything back. An array
// the database does not have counts as empty.
//
// Thread: the GUI thread, inside the caller's open edit transaction on the
// current database, before any command, model or engine uses the project.

#include "components/lx_engine/LxEngineGlobal.h"

namespace UsageTracker {

// Creates the missing usage records and fills them from the whole project.
// Precondition: an open edit transaction on the current database (archive
// error 14 otherwise). Records found committed are not cleared except for
// the members the rebuild resets (number pools, next numbers, function
// numbers, composition and adjustment pools, the tag tables); the rebuild
// expects fresh records, as a newly opened project has them.
LX_ENGINE_EXPORT void activateProject();

} // namespace UsageTracker
