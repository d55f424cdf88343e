#pragma once

// Load fix-ups of triggers and their actions: steps of the pass that brings a
// project saved by an older program up to date right after its database has
// been read.
//
// Each step takes the version the project was stored with and the id of the
// database being loaded, runs inside the load transaction that the caller
// holds open, changes objects only through the typed object access (never
// committing), edits an object only when a value of it changes, and lets
// Archive::archive_exception pass.
//
// Thread: the loading (GUI) thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/qglobal.h>

#include <map>

class LegacyStreamedData;

// Trigger user number (16 bits, as older actions name triggers) -> trigger
// object number (array 16). Built by fixupTriggers, read by
// fixupTriggerActions.
using TriggerNumbersByUserNumber = std::map<quint16, quint32>;

// Stored version below 59: each action that the legacy record names under
// its page references takes, in P1, the user number of that interface page
// (array 24). Entries whose page or action no longer exists are skipped.
LX_ENGINE_EXPORT void fixupInterfacePageActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                                                const LegacyStreamedData &legacy);

// Stored version below 84: each action that the legacy record names under
// its composition references takes the composition's (array 36) controller
// number as its controller and the composition's user number in P1. Entries
// whose composition or action no longer exists are skipped.
LX_ENGINE_EXPORT void fixupCompositionActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                                              const LegacyStreamedData &legacy);

// Stored version below 533, every committed trigger in order: enters the
// trigger under its user number in `triggerNumbers` (a later trigger with
// the same 16-bit user number replaces an earlier one). Below 156 a DALI
// Input trigger (kind 16) whose P2.b0 is 3 or 4 sets
// `customDaliCommandsUsed`. Below 154 the trigger's condition and action
// lists are repaired: numbers of missing objects are removed, and listed
// objects that name another trigger are given to this one.
LX_ENGINE_EXPORT void fixupTriggers(quint16 storedVersion, Archive::DatabaseId databaseId,
                                    TriggerNumbersByUserNumber &triggerNumbers, bool &customDaliCommandsUsed);

// Every committed trigger action in order, by kind: release settings of
// Start Timeline and Start Scene (every load), Enqueue Trigger targets of
// streams below 533 (through the legacy trigger references and
// `triggerNumbers`), the DALI command fixes, and the device-number variable
// of touch device actions on devices that are no QIV station. Raises
// `additionalTargetsUsed` for actions of streams below 200 that address
// content targets 2 to 7 and `customDaliCommandsUsed` for DALI commands of
// the sets 3 and 4 in streams below 156; neither flag is ever cleared here.
LX_ENGINE_EXPORT void fixupTriggerActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                                          const TriggerNumbersByUserNumber &triggerNumbers,
                                          bool &additionalTargetsUsed, bool &customDaliCommandsUsed,
                                          const LegacyStreamedData &legacy);
