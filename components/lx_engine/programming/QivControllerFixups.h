#pragma once

// Load migration of QIV touch stations that older projects held as
// controllers (controller types 6, 8 and 9, format versions before 618):
// they become remote devices (types 116 to 118) owned by a controller, the
// triggers that named them are pointed at the owner, and a project whose
// other programming still uses such a station as a controller is refused.
// Also brings the device keys of touch triggers, conditions and actions of
// projects before version 621 into their current form.
//
// Thread: the GUI thread, inside the open load transaction of `databaseId`;
// changes go through that transaction only and are never committed here.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/qglobal.h>

class LegacyStreamedData;
class LoadFixupPrompts;

// Runs one of three paths by `storedVersion` (nothing from 621 on). Reads the
// stations parked in `legacy.touchStations` (key: the controller's object
// number; stationValue: the owning controller's number, -1 for a station not
// to convert; lastValue: the station's address). When converted stations
// are still used as controllers by adjustments, compositions, IO-module
// instances, universes or timelines, shows the areas through
// `prompts.showCritical` and then throws Archive::archive_exception code 9
// (array load error, no array, no object) for `databaseId`; the caller's
// rollback then discards the conversion. Database errors pass on.
LX_ENGINE_EXPORT void fixupQivControllerAssignments(quint16 storedVersion, Archive::DatabaseId databaseId,
                                                    const LegacyStreamedData &legacy, LoadFixupPrompts &prompts);
