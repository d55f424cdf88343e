#pragma once

// The facade of the IO-module runtime: requests posted to the runtime's
// thread.
//
// Stand-in: the runtime does not exist yet. The requests go to the installed
// IoM::Runtime; with none installed the runtime counts as absent: netUp and
// netDown do nothing, and startModules and stopModules, which require the
// runtime, report an assertion and do nothing. init, setFolder, refresh and
// shutdown are not here yet.
//
// Thread: called on the GUI thread; the installed runtime must outlive its
// installation.

#include "components/lx_engine/LxEngineGlobal.h"

namespace IoM {

class LX_ENGINE_EXPORT Runtime
{
public:
    virtual ~Runtime();
    virtual void startModules() = 0;
    virtual void stopModules() = 0;
    virtual void netUp() = 0;
    virtual void netDown() = 0;
};

// Installs `runtime` (nullptr: none); not owned.
LX_ENGINE_EXPORT void setRuntime(Runtime *runtime);
LX_ENGINE_EXPORT Runtime *runtime();

// Starts every loaded or stopped module and instance (high priority).
LX_ENGINE_EXPORT void startModules();
// Stops every running instance and module (high priority).
LX_ENGINE_EXPORT void stopModules();
// With `flag` set, runs every module's and instance's "net_up" handler.
LX_ENGINE_EXPORT void netUp(bool flag);
// With `flag` set, runs every instance's and module's "net_down" handler.
LX_ENGINE_EXPORT void netDown(bool flag);

} // namespace IoM
