#pragma once

// The application object's fan-out of the events it receives and of the
// application-wide change signals: each operation tells, in a fixed order,
// every service that takes that notification. The application object calls
// them from its event handler and its change slots; they are free functions
// so that the order can be checked without an application object.
//
// Every operation tells the observer (when set) each receiver's name just
// before that receiver is told. A null engine or main-window controller is
// skipped with all its receivers (before the application initialisation and
// before the main window exists).
//
// Thread: GUI only.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QStringList>

#include <functional>

class ArchiveObjectEvent;
class IdChangeSet;
class QEvent;
class RebuildProgressAction;
class TanselAppEngine;
class TanselGUI;

namespace TanselAppFanOut {

using Observer = std::function<void(const char *receiver)>;

// The rebuild-progress action: the build queue turned busy or idle.
LANTERIX_EXPORT void buildQueueStateChanged(RebuildProgressAction *action, bool busy, const Observer &observer);
// Layout manager, plan scene registry, main window.
LANTERIX_EXPORT void objectCreated(TanselAppEngine *engine, TanselGUI *gui, const ArchiveObjectEvent &event,
                                   const Observer &observer);
// Interface manager, main window.
LANTERIX_EXPORT void objectEditRequested(TanselAppEngine *engine, TanselGUI *gui, const ArchiveObjectEvent &event,
                                         const Observer &observer);
// Main window.
LANTERIX_EXPORT void patchCreated(TanselGUI *gui, const QEvent &event, const Observer &observer);
// Simulation controller: the time source `busId` runs or stopped.
LANTERIX_EXPORT void timecodeStateChanged(TanselAppEngine *engine, quint8 busId, bool running,
                                          const Observer &observer);
// Clipboard, DALI editor, interface manager, plan scene registry, scene
// editor, selected-fixture and selected-pixture property models, then the
// process-wide content-target and adjustment property models, then the
// output-live manager, last the main window.
LANTERIX_EXPORT void selectionChanged(TanselAppEngine *engine, TanselGUI *gui, const IdChangeSet &deselected,
                                      const IdChangeSet &selected, const Observer &observer);
// Plan scene registry, selected-pixture property model, main window.
LANTERIX_EXPORT void selectedPixtureContainerChanged(TanselAppEngine *engine, TanselGUI *gui,
                                                     Archive::ObjectId container, const Observer &observer);
// Main window.
LANTERIX_EXPORT void issuesChanged(TanselGUI *gui, const QStringList &gained, const QStringList &changed,
                                   const QStringList &cleared, const Observer &observer);

// An edit was committed: the services that collect changes during an edit
// flush them: patch cache, RDM monitor, controller universe data (a
// controller becomes current when none is), project browser model, IO-module
// runtime, playback engine, plan scene registry, last the main window.
LANTERIX_EXPORT void archiveEditFinished(TanselAppEngine *engine, TanselGUI *gui, const Observer &observer);

} // namespace TanselAppFanOut
