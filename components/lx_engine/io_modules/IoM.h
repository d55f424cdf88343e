#pragma once

// The facade of the IO-module runtime: requests posted to the runtime's
// thread.
//
// Stand-in: the runtime does not exist yet. The requests go to the installed
// IoM::Runtime; with none installed the runtime counts as absent: init,
// shutdown, netUp and netDown do nothing, and setFolder, startModules and
// stopModules, which require the runtime, report an assertion and do
// nothing; refresh does nothing without a runtime. No thread is started here.
//
// Thread: called on the GUI thread; the installed runtime must outlive its
// installation.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

namespace IoM {

class LX_ENGINE_EXPORT Runtime
{
public:
    virtual ~Runtime();
    virtual void startModules() = 0;
    virtual void stopModules() = 0;
    virtual void netUp() = 0;
    virtual void netDown() = 0;
    // The runtime's life with the project; a runtime that keeps no project
    // ignores them.
    virtual void init(const QString &folder, const QString &certificateFile, const QString &keyFile);
    virtual void setFolder(const QString &folder);
    virtual void shutdown();
    // The project's IO modules or instances changed (after an edit).
    virtual void refresh();
};

// Installs `runtime` (nullptr: none); not owned.
LX_ENGINE_EXPORT void setRuntime(Runtime *runtime);
LX_ENGINE_EXPORT Runtime *runtime();

// Starts the runtime for the modules of `folder`; its TLS server uses the
// certificate in `certificateFile` and the private key in `keyFile` (the
// same file may hold both).
LX_ENGINE_EXPORT void init(const QString &folder, const QString &certificateFile, const QString &keyFile);
// The modules folder moved; requires the runtime.
LX_ENGINE_EXPORT void setFolder(const QString &folder);
// Tells the runtime's thread to quit and waits until the runtime is gone.
LX_ENGINE_EXPORT void shutdown();
// After an edit: refreshes the runtime when it exists.
LX_ENGINE_EXPORT void refresh();
// Starts every loaded or stopped module and instance (high priority).
LX_ENGINE_EXPORT void startModules();
// Stops every running instance and module (high priority).
LX_ENGINE_EXPORT void stopModules();
// With `flag` set, runs every module's and instance's "net_up" handler.
LX_ENGINE_EXPORT void netUp(bool flag);
// With `flag` set, runs every instance's and module's "net_down" handler.
LX_ENGINE_EXPORT void netDown(bool flag);

} // namespace IoM
