#pragma once

// Load migrations of the plan side of an older project: layouts that moved
// to a ten times finer plan unit and gained a space each, pixel matrices that
// were dropped from the built-in group "All Pixel Matrices", space outlines
// that must be closed, and pixel-matrix entries that name fixtures or
// fixture elements that are gone.
//
// Each step gates its changes on the project's stored format version, runs
// inside the load transaction that the caller holds open on `databaseId`
// (GUI thread), edits an object only when something changes in it and never
// commits. Archive errors (Archive::archive_exception: no open transaction,
// no free object number) pass to the caller, which then rolls the load back.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LoadFixupWorkingSets.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QPoint>
#include <QtCore/QSize>

// A plan size or point of the old plan unit in today's unit (ten times
// finer). Each coordinate is clamped to the range of int, so damaged values
// cannot overflow.
[[nodiscard]] LX_ENGINE_EXPORT QSize tenfoldPlanSize(const QSize &size);
[[nodiscard]] LX_ENGINE_EXPORT QPoint tenfoldPlanPoint(const QPoint &point);

// With stored version v:
// - v < 300: every committed layout (array 23) that is not a video canvas
//   (its bit is not set in `videoLayouts`) moves to today's plan unit (size
//   and grid spacing times ten) and gets a new space (array 45, next free
//   number) with the layout's user number, no name and the closed outline of
//   the layout's old rectangle (0,0), (w,0), (w,h), (0,h), (0,0);
// - 300 <= v < 309: every committed pixel matrix (array 8) that group 2 does
//   not list (as a key of kind 4) is deleted with its fixture sampler (array
//   49, same number); spaces whose pixel matrix is then gone get -1;
// - v < 431: every space whose outline is not closed (last point differs
//   from the first) gets its first point appended; empty outlines stay.
LX_ENGINE_EXPORT void fixupLayoutsAndSpaces(quint16 storedVersion, Archive::DatabaseId databaseId,
                                            const VideoLayoutSet &videoLayouts);

// v < 274: every committed pixel matrix drops the entries whose fixture
// (array 2) is gone, or whose fixture element (array 3) is gone or belongs to
// another fixture, through its own entry removal (which frees their cells).
LX_ENGINE_EXPORT void fixupPixelMatrixFixtures(quint16 storedVersion, Archive::DatabaseId databaseId);
