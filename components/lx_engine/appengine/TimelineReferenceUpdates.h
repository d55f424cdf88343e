#pragma once

// What timeline elements refer to, kept in the usage tracker: for each
// referenced object (media clip, static scene, custom preset, DMX
// recording, font, DALI scene, composition, element target) which elements
// of which timelines use it, and the counts beside those maps (media-clip
// output targets, kind-5 targets, text slots, pixel-matrix targets, the
// GUI features that element targets use, timelines by time source).
//
// The timeline-element commands call replaceTimelineReference with the
// element's content before and after their change (none before a create,
// none after a delete); their undo calls it with the two swapped, which
// restores every entry. The element's targets in elementsByTarget are kept
// separately through updateTimelineTarget.
//
// Edits go to the calling thread's writable copies of the records, so an
// open edit transaction is needed (Archive::archive_exception 14 otherwise,
// not caught here). Removing what is absent changes nothing.
//
// Thread: the thread that edits the project (the GUI thread).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <list>

struct TimelineEl;
class DynamicTextPart;

namespace UsageTracker {

// Brings every entry that element `element` of `timeline` feeds from the
// content `oldState` to `newState` (null: no element). The content maps
// change only when the referenced object changes; the target features,
// pixel-matrix counts, media-clip output counts, text slots and composition
// follow the two contents every time, so an unchanged content leaves every
// count as it was.
LX_ENGINE_EXPORT void replaceTimelineReference(qint32 timeline, qint32 element, const TimelineEl *oldState,
                                               const TimelineEl *newState);

// (timeline, element) under `composition` in elementsByLink; the
// composition's key stays when its last timeline goes.
LX_ENGINE_EXPORT void updateTimelineComposition(qint32 composition, qint32 timeline, qint32 element, bool add);

// (timeline, element) under the 64-bit target key in elementsByTarget (the
// key goes with its last timeline); a target of type 5 also counts its
// 16-bit key for the timeline in kind5TargetCounts.
LX_ENGINE_EXPORT void updateTimelineTarget(quint64 targetKey, qint32 timeline, qint32 element, bool add);

// Sets (grows the bitset as needed; 1,000 bits when new) or clears the
// timeline's bit under the time source; the source's entry stays.
LX_ENGINE_EXPORT void updateTimelineTimeSource(quint8 timeSource, qint32 timeline, bool add);

// One use more or less of every text slot named in `parts` (parts of kind
// DynamicTextPart::kSlotName).
LX_ENGINE_EXPORT void updateTextSlots(const std::list<DynamicTextPart> &parts, bool add);

// One reference more or less of a pixel-matrix target (16-bit key).
LX_ENGINE_EXPORT void updatePixelMatrixReference(quint16 key, bool add);

// The features that the targets of `state` use (content targets: 35, 25,
// 26 by target index; audio targets: 32) and, for live-video elements, their
// pixel-matrix targets.
LX_ENGINE_EXPORT void updateElementTargetFeatures(const TimelineEl &state, bool add);

} // namespace UsageTracker
