#pragma once

// Counting of GUI features in the usage tracker: the enabler and user counts
// of GuiFeatureUsage (kind 10) that the GUI-feature manager combines with the
// project's feature states, and the operations that translate an object
// property (universe kind, content-target index, trigger variable, DALI
// command kind, IO-module property value) into those counts.
//
// Every add has a remove that undoes it exactly; callers pair them (an
// object counts down on unregistration or property change what it counted
// up on registration). Counts are reference counts: removing a count that
// is absent changes nothing.
//
// Transactions: each counting operation joins the calling thread's edit
// transaction on the current database when one is open (database errors then
// reach the caller as Archive::archive_exception). Without one it opens its
// own, commits it (the commit delivers the change signals on the calling
// thread) and, on a database error, rolls back, writes the error to the debug
// output and returns normally: the change is lost.
//
// Thread: the thread that edits the project (the GUI thread).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QVariant>
#include <QtCore/qglobal.h>

class Composition;

namespace UsageTracker {

// Feature numbers counted by the tracker itself.
namespace GuiFeatureNumber {
inline constexpr qint32 kVostrand = 0;
inline constexpr qint32 kArtNet = 1;
inline constexpr qint32 kKinet = 2;
inline constexpr qint32 kSacn = 3;
inline constexpr qint32 kWukDmx = 4;
inline constexpr qint32 kDali = 5;
inline constexpr qint32 kScene = 6;
inline constexpr qint32 kTouchDevices = 8;
inline constexpr qint32 kDigitalAnalogIo = 9;
inline constexpr qint32 kSerial = 10;
inline constexpr qint32 kMidi = 11;
inline constexpr qint32 kTimecode = 12;
inline constexpr qint32 kAudio = 13;
inline constexpr qint32 kRemoteDevice104 = 16;
inline constexpr qint32 kWuk = 17;
inline constexpr qint32 kTriggerVariables = 18;
inline constexpr qint32 kEdmxPassThrough = 21;
inline constexpr qint32 kDmxProxy = 22;
inline constexpr qint32 kDviDisplayPort = 24;
inline constexpr qint32 kControllerType4 = 25;
inline constexpr qint32 kControllerType5 = 26;
inline constexpr qint32 kLiveVideo = 29;
inline constexpr qint32 kTriggerControllerEdit = 31;
inline constexpr qint32 kTimelineAudio = 32;
inline constexpr qint32 kLayouts = 33;
inline constexpr qint32 kTridonicDaliCommands = 34;
inline constexpr qint32 kAdditionalTargets = 35;
inline constexpr qint32 kYox = 36;
inline constexpr qint32 kNamedValues = 38;
inline constexpr qint32 kPixelMatrices = 39;
inline constexpr qint32 kDmxRecordings = 47;
inline constexpr qint32 kMultiController = 48;
inline constexpr qint32 kAdvatekPixLite = 51;
// Enabler-only keys: feature 22 is offered by enablers only when both have counts.
inline constexpr qint32 kProxySource = 53;
inline constexpr qint32 kProxyTarget = 54;
} // namespace GuiFeatureNumber

// ---- Counting operations (any feature number; no range limit) ----

// One enabler more / less of `feature` in featureEnablers.
LX_ENGINE_EXPORT void addGuiFeatureEnabler(qint32 feature);
LX_ENGINE_EXPORT void removeGuiFeatureEnabler(qint32 feature);

// One user more / less of `feature` in featureUsers.
LX_ENGINE_EXPORT void addGuiFeatureReference(qint32 feature);
LX_ENGINE_EXPORT void removeGuiFeatureReference(qint32 feature);

// Short forms of the four above, same behaviour.
inline void addFeatureUser(int feature) { addGuiFeatureReference(feature); }
inline void removeFeatureUser(int feature) { removeGuiFeatureReference(feature); }
inline void addFeatureEnabler(int feature) { addGuiFeatureEnabler(feature); }
inline void removeFeatureEnabler(int feature) { removeGuiFeatureEnabler(feature); }

// ---- Translating operations ----

// One user more / less of the feature of universe kind `kind`: 2 -> 0,
// 4 -> 1, 8 -> 2, 16 -> 3, 32 -> 24, 64 -> 4, 128 and 256 -> 36; other kinds
// count nothing.
LX_ENGINE_EXPORT void addUniverseKindFeature(quint16 kind);
LX_ENGINE_EXPORT void removeUniverseKindFeature(quint16 kind);

// The feature of universe kind `kind`, or -1 when the kind counts none.
LX_ENGINE_EXPORT qint32 universeKindFeature(quint16 kind);

// A content target numbered `index`: user of 35 when 2 to 7, always of 25,
// of 26 when 1 to 7 (counted up when `add`, else down).
LX_ENGINE_EXPORT void updateContentTargetFeatures(quint8 index, bool add);

// updateContentTargetFeatures for each target 0 to 7 that `composition`
// has.
LX_ENGINE_EXPORT void updateCompositionTargetFeatures(const Composition &composition, bool add);

// A trigger-action parameter changing its variable from `oldVariable` to
// `newVariable` (-1: none): one user of 18 more when a variable is set where
// there was none, one less when it is cleared; otherwise nothing.
LX_ENGINE_EXPORT void updateTriggerVariableReference(qint16 newVariable, qint16 oldVariable);

// One user of 18 more (`add`) or less for `variable`; nothing for -1.
LX_ENGINE_EXPORT void updateTriggerVariableUse(qint16 variable, bool add);

// DALI command kinds 3 and 4: one user of 34 more (`add`) or less.
LX_ENGINE_EXPORT void updateDaliCommandFeature(qint32 commandKind, bool add);

// An IO-module property changing from `oldValue` to `newValue`: when either
// value holds (or converts to) a universe key and the kinds differ, moves
// the user of 1 (Art-Net, kind 4) and of 36 (YOX, kind 128) from the old
// kind to the new one.
LX_ENGINE_EXPORT void updateIoPropertyFeatures(const QVariant &newValue, const QVariant &oldValue);

} // namespace UsageTracker
