#pragma once

// Load fix-ups of the fixture keys that groups, static scenes, cue lists and
// timeline elements hold. A fixture with a mode byte is addressed by a kind-7
// key carrying that byte in byte 3; older projects stored such keys with a
// stale byte 3, kept plain kind-1 keys for fixtures that have a mode, and
// used mode numbers of a few built-in fixture models that have since been
// renumbered.
//
// Both steps run once per opened project, on the GUI thread, inside the load
// transaction of `databaseId` (which must be open); they change objects only
// through that transaction's edit context, edit an object only when a change
// applies, never commit and report nothing. Archive errors of the database
// pass on (the load is then rolled back).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/TimelineRepairRecord.h"
#include "zephon_core/archive/ArchiveIds.h"

// Visits every committed group (array 5) in array order, when
// `storedVersion` < 622:
//  - a FixtureModel group whose built-in model key was renumbered (stored
//    before 273) gets the renumbered key;
//  - a StaticList group loses every kind-1 key except those of fixtures that
//    exist in the committed view (array 2) with mode byte 255. The committed
//    view is the project as loaded: mode bytes that earlier steps of the same
//    load gave fixtures are not seen.
// Other keys and other kinds of group stay.
LX_ENGINE_EXPORT void fixupGroup(quint16 storedVersion, Archive::DatabaseId databaseId);

// Rewrites stale kind-7 keys (stored version 149 and older) to the key of
// the fixture as it now stands in the edit context (array 2): {7, number,
// the fixture's mode byte, bytes 4-7 zero}, mode byte 255 for a fixture that
// no longer exists:
//  - in every committed group's list, each at its own position;
//  - in the target sets of the look fragments of every static scene
//    (array 6) and every cue of every cue list (array 15); a scene or cue
//    whose fragments hold any kind-7 key gets the rebuilt look;
//  - in the target sets of the elements of every timeline (array 14), through
//    Timeline::unlinkElementRow / linkElementRow with the timeline's change
//    set from `repairRecord.changes` (created under the timeline's object
//    number only for a timeline in which a key was rewritten); the frames of
//    an element that uses a frame array are invalidated in `databaseId`,
//    whichever database is current. The timeline load repair reads these
//    change sets afterwards.
// Sets `additionalTargets` (never clears it) when a timeline element of a
// project stored before 200 targets a content target (kind 13) of instance
// 2 to 7, the additional outputs of a controller.
LX_ENGINE_EXPORT void fixupFixtureKeys(quint16 storedVersion, Archive::DatabaseId databaseId,
                                       TimelineRepairRecord &repairRecord, bool &additionalTargets);
