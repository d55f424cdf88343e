#pragma once

// Load migrations of what controllers output: the patch ranges of every
// universe, the pixture containers of older video layouts and a composition
// for every older video controller.
//
// Each step gates its changes on the project's stored format version, runs
// inside the load transaction that the caller holds open on `databaseId`
// (GUI thread), changes objects only through that transaction, edits an
// object only when something changes in it and never commits. Archive
// errors (Archive::archive_exception: no open transaction, no free object
// number) pass to the caller, which then rolls the load back.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

class LegacyStreamedData;

// Runs on every load. With stored version v:
// - v < 362: the element patches that older fixture elements kept (legacy
//   elementPatches) move into the patch of the universes they name; records
//   naming no universe are dropped.
// - v < 390, 400 and 401: every range of a DALI universe takes one channel.
// - Every universe, as the transaction sees it, keeps only the ranges that
//   lie inside its channel capacity and overlap no range kept before them:
//   the patch in set order first, then the second (XEV) set against the
//   same channels. A removed range marks no channels, so it cannot take a
//   later valid range down with it.
LX_ENGINE_EXPORT void fixupUniversePatch(quint16 storedVersion, Archive::DatabaseId databaseId,
                                         const LegacyStreamedData &legacy);

// v < 72: every pixture container (array 38) gets the capacity of the video
// controller that drives its layout (type 5: 512,000, otherwise 256,000),
// and takes the pixtures its older form parked (legacy legacyPixtures): each
// record with a fixture model goes to the same slot, its model's elements
// counted as the transaction sees the model. Below version 68 a record's
// number becomes its slot index + 1.
LX_ENGINE_EXPORT void fixupPixtureContainers(quint16 storedVersion, Archive::DatabaseId databaseId,
                                             const LegacyStreamedData &legacy);

// v < 82: every type-4 controller gets a new composition (array 36) with one
// instance of content target 0 at (0, 0), as large as the controller's
// layout up to 1920 x 1080 (1920 x 1080 without a layout); timeline elements
// that played on such a controller then play on its composition.
LX_ENGINE_EXPORT void fixupVideoControllerCompositions(quint16 storedVersion, Archive::DatabaseId databaseId);
