#pragma once

// The load fix-up pass: brings a project saved by an older program version up
// to date right after its database has been read and before it becomes the
// current project. One fixed sequence of steps; each looks at the stored
// archive version and changes only projects saved before the version at which
// its reason arose, a few run on every load. A project saved by the current
// version (780) passes every version gate unchanged.
//
// Runs on the GUI thread inside the load transaction of `databaseId`, which
// the caller has open: everything it changes is committed with the load or
// discarded with it; it never commits. Only the application's load hook
// calls it, and only for a stored version other than 0.
//
// Failure: Archive::archive_exception (and the runtime errors of the model
// classes) leave the pass uncaught; the caller rolls the load transaction
// back, so nothing of the earlier steps remains. A custom-preset script that
// does not compile is not a failure.

#include "applications/common/CommonGlobal.h"
#include "components/lx_engine/programming/LoadFixupWorkingSets.h"
#include "components/lx_engine/programming/ViewStateFixups.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class FixtureLibrary;
class KinetPowerSupplyLibrary;
class LegacyStreamedData;
class LoadFixupPrompts;
struct TimelineRepairRecord;

// What the pass takes from the application besides its libraries.
struct QUELBY_COMMON_EXPORT LoadFixupSettings
{
    // The hosts of the production cloud portal and remote-site API, which
    // projects older than the remote-site settings are given.
    QString productionPortal;
    QString productionEndpoint;
    // Fills the trigger view's default column widths when an older view
    // state is split (may be empty: model code cannot reach the view).
    TriggerColumnDefaults fillTriggerColumnDefaults;
};

// `legacy`: what the loaders of older stream versions parked; the pass and
// its steps read it, and the web-user-accounts notice clears its flag once
// shown. `workingFolder`: the folder the project container was unpacked into.
// `repairRecord`: created empty by the load hook, filled by the fixture-key
// step and afterwards by the timeline load repair. `fixtureLibrary` and
// `powerSupplies` are handed to the fixture-model and power-supply steps.
// `prompts` shows the notices of the steps, modally, in step order;
// `settings` gives what only the application knows.
QUELBY_COMMON_EXPORT void fixupProject(Archive::DatabaseId databaseId, quint16 storedVersion,
                                       LegacyStreamedData &legacy, const QString &workingFolder,
                                       TimelineRepairRecord &repairRecord, const FixtureLibrary &fixtureLibrary,
                                       const KinetPowerSupplyLibrary &powerSupplies, LoadFixupPrompts &prompts,
                                       const LoadFixupSettings &settings);

// The working sets the pass builds for its later steps (each a no-op when
// its version gate fails):

// Stored version below 300: sets the bit of the layout (0 to 63) that each
// committed video controller (array 19, types 4 and 5) shows.
QUELBY_COMMON_EXPORT void collectVideoLayouts(quint16 storedVersion, Archive::DatabaseId databaseId,
                                              VideoLayoutSet &videoLayouts);

// Stored version below 501: enters every fixture of array 2 (as the edit
// context sees it) whose mode byte is not 255 in `fixturesWithMode` (a
// fixture number beyond the set's size is not entered); below 300 also in
// `fixturesByModel` under its model and user number with its key
// (Fixture::typeKey), a later fixture replacing an earlier one.
QUELBY_COMMON_EXPORT void collectFixturesWithMode(quint16 storedVersion, Archive::DatabaseId databaseId,
                                                  FixturesWithModeSet &fixturesWithMode,
                                                  FixturesByModel &fixturesByModel);

// Stored version below 200 and the flag not yet set: sets
// `additionalTargetsUsed` when some composition (array 36) holds any of the
// content targets 2 to 7.
QUELBY_COMMON_EXPORT void detectAdditionalTargets(quint16 storedVersion, Archive::DatabaseId databaseId,
                                                  bool &additionalTargetsUsed);
