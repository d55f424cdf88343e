#pragma once

// Brings the program's long-lived services onto an opened project and takes
// them off it again: the application object's initialise-project and
// close-project hooks, as free functions over the services they drive so
// that they run without the application object (tests).
//
// Progress: initialisation opens one weighted range (1, 10, 1, 1: the
// application part, the engine's activation, the models, the views) with no
// reporting delay; closing opens one (1, 12, 1, 1, 10, 1) with a delay of
// 1000 ms, so a quick close shows nothing. A null handler reports nothing.
//
// Failure: an Archive::archive_exception (or any other) leaves the call with
// the range closed; an edit transaction opened here is rolled back when it
// was not committed. The frame reports the error and treats the open as
// failed.
//
// Thread: GUI. Nothing is owned: every pointer is borrowed and may be null,
// in which case its steps are skipped.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

#include <functional>

class ProgressHandler;
class TanselAppEngine;
class TanselGUI;

struct LANTERIX_EXPORT ProjectServiceTargets
{
    // A filled engine, or null.
    TanselAppEngine *engine = nullptr;
    // The main-window controller, or null before it exists.
    TanselGUI *gui = nullptr;
    // Start and stop the application's one-second project tick.
    std::function<void()> startTick;
    std::function<void()> stopTick;
};

// The progress weights of the two operations.
inline constexpr quint64 kInitialiseProjectWeights[] = {1, 10, 1, 1};
inline constexpr quint64 kCloseProjectWeights[] = {1, 12, 1, 1, 10, 1};
inline constexpr qint64 kCloseProjectProgressDelayMs = 1000;

// Needs `databaseId` to be the current database and `workingFolder` its
// unpacked project folder. True when the initialisation changed the project
// (the frame then marks it modified).
LANTERIX_EXPORT bool initialiseProjectServices(const ProjectServiceTargets &targets, Archive::DatabaseId databaseId,
                                               const QString &workingFolder, ProgressHandler *progress);

// The mirror of initialiseProjectServices: views first, then the models and
// the engine's services, the undo stack, and last the project's share of the
// libraries and the selections. Harmless without a preceding initialisation.
LANTERIX_EXPORT void closeProjectServices(const ProjectServiceTargets &targets, ProgressHandler *progress);
