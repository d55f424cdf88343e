#pragma once

// Load fix-ups of static scenes and video adjustments: steps of the pass that
// brings a project saved by an older program up to date right after its
// database has been read.
//
// Each step takes the version the project was stored with and the id of the
// database being loaded, runs inside the load transaction that the caller
// holds open, changes objects only through the typed object access (never
// committing), edits an object only when a change applies, and lets
// Archive::archive_exception pass.
//
// Thread: the loading (GUI) thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/qglobal.h>

class LegacyStreamedData;

// Stored version below 262: repairs the look elements of every static scene
// (array 6). Elements whose fixture element (array 3) is gone are dropped;
// on fixtures whose model has hue tables, elements of any type but 1 whose
// function (array 1) has type bit 7 set get look-element flag 0x10. A scene
// whose elements change gets the repaired element list; the rest of its look
// (fade, spread, value tables, sequences, fragments, DALI elements) is kept,
// since kept elements may refer to those tables.
// Stored version up to 501: the DALI elements that older scenes kept by
// fixture (the legacy record's scene DALI data) move into the scene's look,
// each under the first element of its fixture; fixtures outside
// `fixturesWithMode` (bit n: fixture n has a mode; bits beyond its size are
// clear) or without elements are left out. The look's DALI elements are
// replaced by the new map.
LX_ENGINE_EXPORT void fixupStaticScenes(quint16 storedVersion, Archive::DatabaseId databaseId,
                                        const BitVector &fixturesWithMode, const LegacyStreamedData &legacy);

// Stored version below 172: each adjustment that
// older video controllers kept themselves (the legacy record's video
// outputs, in key order) becomes an Adjustment (array 43, next free number)
// with user number = its number + 1 and the stored name, controller,
// geometry and gains; a non-zero roundness or feathering (each limited to 0
// to 255) gives it a rendered shape mask.
// Every load: each existing adjustment marked in the legacy record's remask
// set gets a shape mask rendered from its own roundness, feathering and
// size.
LX_ENGINE_EXPORT void fixupAdjustments(quint16 storedVersion, Archive::DatabaseId databaseId,
                                       const LegacyStreamedData &legacy);
