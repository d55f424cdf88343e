#pragma once

// Load migrations of the group tree and the browser folders of an older
// project: the old reserved group 3 gives way to one group per fixture
// model, folder 3 becomes the top-level root of the DMX recordings, and
// folder items that name deleted objects go.
//
// Each step gates its changes on the project's stored format version, runs
// inside the load transaction that the caller holds open on `databaseId`
// (GUI thread), edits an object only when something changes in it and never
// commits. Archive errors (Archive::archive_exception: no open transaction,
// no free object number) pass to the caller, which then rolls the load back.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LoadFixupWorkingSets.h"
#include "zephon_core/archive/ArchiveIds.h"

// With stored version v:
// - v < 541, folder 3 (array 28) not at the top level: a copy of it takes
//   its place under its parent (next free number N; folder 3's children move
//   under N), the copy and every folder below it lose their DMX-recording
//   items (array 55), and folder 3 becomes an unnamed top-level folder
//   holding every committed DMX recording, in array order;
// - v < 391: every folder item whose object no longer exists in the committed
//   database (or names an array the database lacks) is removed.
// Walks over child folders visit each folder once, so circular folder data
// cannot hang the load.
LX_ENGINE_EXPORT void fixupObjectFolders(quint16 storedVersion, Archive::DatabaseId databaseId);

// With stored version v:
// - v < 38: group 0 loses its key of group 3;
// - v < 300: group 3 is deleted; for each fixture model of `fixturesByModel`
//   in ascending number that exists (array 34), a new fixture-model group
//   "All <model name>" (plus " (Legacy)" for a legacy model) is created at
//   the next free number of array 5, its key is appended to group 1, and the
//   model's fixture keys are appended to it in ascending user number;
// - v < 307: when there is no group 3, group 0 loses its key of group 3.
LX_ENGINE_EXPORT void fixupFixtureModelGroups(quint16 storedVersion, Archive::DatabaseId databaseId,
                                              const FixturesByModel &fixturesByModel);
