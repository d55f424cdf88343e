#pragma once

// Load migrations of the fixture types of an older project: shared fixture
// models for the per-fixture models of the oldest projects, the functions
// that older hue tables drive, repairs of two kinds of model data, the
// manufacturer names, the DALI colour kind of fixtures flagged by older
// streams, and the colour functions of fixture types from a beta period.
//
// Each step gates its changes on the project's stored format version, runs
// inside the load transaction that the caller holds open on `databaseId`
// (GUI thread), changes objects only through that transaction, edits an
// object only when something changes in it and never commits. Archive
// errors (Archive::archive_exception: no open transaction, no free object
// number) pass to the caller, which then rolls the load back.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

class FixtureLibrary;
class LegacyStreamedData;
class LoadFixupPrompts;

// Stored version v:
// - v <= 61: every fixture that carried its own model record (legacy model
//   table) gets a shared model (array 34), one per model key, built from the
//   record, the fixture's legacy elements (in the order of its element
//   list; an element number without a legacy element adds nothing), its
//   patch map and its legacy function names; its elements are renumbered
//   0, 1, ... in list order. A fixture number naming no fixture is skipped.
// - v < 168: every model with legacy hue entries gets one "Hue Table <i>"
//   function (kind 128) per entry position i, shared by all models, numbered
//   from the free numbers 32 to 127 (lowest first); once those run out no
//   further function is made. Its hue table i is driven by that function,
//   and every element gains the function's parameter unless it has one.
// - v < 539: models with hue tables whose elements have a virtual intensity
//   get their hue-table parameters scaled by it (v <= 299 only); DALI models
//   (class 9) lose their footprint and get their parameter offsets renumbered.
// - v < 587: every model's manufacturer name (its note) is taken from
//   `library`.
QUELBY_COMMON_EXPORT void fixupFixtureModels(quint16 storedVersion, Archive::DatabaseId databaseId,
                                             const FixtureLibrary &library, const LegacyStreamedData &legacy);

// v < 380: every fixture that older streams flagged as a DALI fixture takes
// the DALI colour kind of its model as seen in the transaction
// (FixtureModel::daliColourKind; 255 for a model that is not a DALI model).
// A flagged fixture that is missing, or whose model is, stays as it is.
QUELBY_COMMON_EXPORT void fixupFixtureModes(quint16 storedVersion, Archive::DatabaseId databaseId,
                                            const LegacyStreamedData &legacy);

// v < 36: when some fixture's model has an element driven by warm white,
// cool white, hue or saturation (functions 23 to 26), tells the user once
// through `prompts` ("Unsupported fixture types") and creates the standard
// functions such elements now use where they are missing: 25 to 27 for HSB
// elements (flag 0x200), 23 and 24 for the others. Only the first such
// element of each model counts.
QUELBY_COMMON_EXPORT void fixupColourFunctions(quint16 storedVersion, Archive::DatabaseId databaseId,
                                               LoadFixupPrompts &prompts);
