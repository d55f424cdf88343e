#pragma once

// Load migrations of the device side of older projects: the eDMX
// pass-through settings that controllers kept themselves become
// EdmxPassThroughBus objects, and every DALI interface gets its DALI
// universe holding the patch that older interfaces kept themselves. (The
// KiNET power-supply migration needs the power-supply catalogue and lives
// with it in the application engine.)
//
// Thread: the GUI thread, inside the open load transaction of `databaseId`;
// changes go through that transaction only and are never committed here.
// Arrays that a step only reads are read committed, as loaded. Database
// errors (for instance a full array, code 16) pass on to the caller.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/qglobal.h>

class LegacyStreamedData;
class LoadFixupPrompts;

// First runs fixupQivControllerAssignments (which may refuse the project by
// throwing; nothing further happens then). Then, for every controller of
// `legacy.passThroughBuses` that still exists, creates one bus per stored
// bus (user number: the bus index), adds the controller's DMX universe of
// the bus's port to its outputs, and makes the controller's bus set
// (Controller::extraFlags) hold exactly the new buses.
LX_ENGINE_EXPORT void fixupPassThroughBuses(quint16 storedVersion, Archive::DatabaseId databaseId,
                                            const LegacyStreamedData &legacy, LoadFixupPrompts &prompts);

// Projects before 393 only: gives every DALI interface without one a DALI
// universe (owned by the controller the interface hangs off, -1 when none)
// and patches the first element of each fixture of `legacy.daliPatches` at
// its position in the interface's old list.
LX_ENGINE_EXPORT void fixupDaliUniverses(quint16 storedVersion, Archive::DatabaseId databaseId,
                                         const LegacyStreamedData &legacy);
