#pragma once

// Brings the program's long-lived services onto an opened project and takes
// them off it again: the application object's initialise-project and
// close-project hooks, and its hooks around saving under a new name and
// saving a copy, as free functions over the services they drive so that they
// run without the application object (tests).
//
// Progress: initialisation opens one weighted range (1, 10, 1, 1: the
// application part, the engine's activation, the models, the views) with no
// reporting delay; closing opens one (1, 12, 1, 1, 10, 1) with a delay of
// 1000 ms, so a quick close shows nothing. A null handler reports nothing.
//
// Failure: an Archive::archive_exception (or any other) leaves the call with
// the range closed; the edit transaction of the initialisation is rolled
// back when it was not committed. The frame reports the error and treats the
// open as failed.
//
// Thread: GUI. Nothing is owned: every pointer is borrowed and may be null,
// in which case its steps are skipped.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

#include <functional>
#include <utility>
#include <vector>

class ChangedResourcesPrompt;
class ProgressHandler;
class ProjectObjectModel;
class TanselAppEngine;
class TanselGUI;
class TanselLanterixProject;

struct LANTERIX_EXPORT ProjectServiceTargets
{
    // A filled engine, or null.
    TanselAppEngine *engine = nullptr;
    // The main-window controller, or null before it exists.
    TanselGUI *gui = nullptr;
    // The open project object: its colour data and its migration report.
    TanselLanterixProject *project = nullptr;
    // Asks the user which changed resources to copy in from their source
    // paths; null: the resource update is skipped (nothing is copied).
    ChangedResourcesPrompt *resourcePrompt = nullptr;
    // Start and stop the application's one-second project tick.
    std::function<void()> startTick;
    std::function<void()> stopTick;
    // The project-path-changed hook with an empty path and a null UUID.
    std::function<void()> forgetProjectIdentity;
    // Told the name of each step (a service, or "commit") just before it
    // runs; for tests.
    std::function<void(const char *step)> stepObserver;
};

// The progress weights of the two operations.
inline constexpr quint64 kInitialiseProjectWeights[] = {1, 10, 1, 1};
inline constexpr quint64 kCloseProjectWeights[] = {1, 12, 1, 1, 10, 1};
inline constexpr qint64 kCloseProjectProgressDelayMs = 1000;

// The settings key (application settings store) of the installation's
// default certificate and private key of the IO modules' TLS server: a file
// that holds the certificate followed by its key.
inline constexpr char kIoModuleCertificateSettingKey[] = "Installation/IoModuleServerCertificate";

// The TLS certificate-and-key file the IO modules of the project in
// `workingFolder` use: the project's own "custom_certificate/certificate.pem"
// when it is a plain file, otherwise the installation's default (empty when
// the installation names none). A link in its place is not followed: the
// private key must be the project's own file, kept readable by its owner only.
[[nodiscard]] LANTERIX_EXPORT QString ioModuleCertificateFile(const QString &workingFolder);

// The project's list models in the order the initialisation reloads them and
// the close clears them (the project browser model, which is no list model,
// comes before them both times).
[[nodiscard]] LANTERIX_EXPORT std::vector<std::pair<const char *, ProjectObjectModel *>> projectListModels();

// Needs `databaseId` to be the current database and `workingFolder` its
// unpacked project folder. True when the initialisation changed the project
// (the frame then marks it modified).
LANTERIX_EXPORT bool initialiseProjectServices(const ProjectServiceTargets &targets, Archive::DatabaseId databaseId,
                                               const QString &workingFolder, ProgressHandler *progress);

// The mirror of initialiseProjectServices: views and node controller first,
// then the models, the engine's services and the undo stack, last the
// playback engine and the threads. Harmless without a preceding
// initialisation.
LANTERIX_EXPORT void closeProjectServices(const ProjectServiceTargets &targets, ProgressHandler *progress);

// Before saving under a new name or saving a copy: "Waiting for background
// tasks to finish...", then the build queue holds back its queued jobs and
// waits for the running ones (events keep being processed).
LANTERIX_EXPORT void waitForBackgroundWork(ProgressHandler *progress);

// After saving under a new name (`moved`: the project now lives in
// `workingFolder`): each service that keeps a path into the working folder
// follows it, then, whatever `moved`, the build queue cleans up its stale
// frame files and lets the held-back jobs run again.
LANTERIX_EXPORT void projectFolderMoved(const ProjectServiceTargets &targets, bool moved,
                                        const QString &workingFolder);

// After saving a copy, whatever the result: the build queue's stale
// frame-file clean-up, which also lets the held-back jobs run again.
LANTERIX_EXPORT void projectCopySaved();
