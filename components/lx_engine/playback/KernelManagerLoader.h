#pragma once

// Loads the GPU plug-in "gpurender" behind a crash canary. Loading the
// plug-in runs the OpenCL runtime's own set-up, which can crash the process
// on a broken driver; the canary file "openclCanary" in the application's
// local data folder exists only while the load runs, so a start that finds
// it knows the previous load never came back and skips the plug-in.
//
// Thread: GUI, once, while the application object is constructed (after the
// application names are set: they name the local data folder).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/playback/KernelManager.h"

#include <QtCore/QString>

inline constexpr char kKernelCanaryFileName[] = "openclCanary";
inline constexpr char kGpuPluginName[] = "gpurender";
inline constexpr char kGpuPluginEntry[] = "createOpenClManager";

// The plug-in's entry: returns its kernel manager (or null), which the
// program then owns.
using CreateKernelManagerFunction = KernelManager *(*)(KernelLogCallback log);

// With a kernel manager already installed: true at once. With the canary
// present: removes it, installs a DummyKernelManager (disabled flag clear)
// and returns false, so the caller can tell the user. Otherwise creates the
// canary, loads the plug-in and installs its kernel manager, removes the
// canary and returns true; a plug-in that cannot be loaded, lacks the entry
// or makes no manager leads to a DummyKernelManager (reported through `log`,
// not to the user).
LX_ENGINE_EXPORT bool loadOpenClKernelManager(KernelLogCallback log);

namespace Internal {

// loadOpenClKernelManager with the plug-in's library name and the canary's
// path given.
LX_ENGINE_EXPORT bool loadKernelManagerPlugin(const QString &libraryName, const QString &canaryPath,
                                              KernelLogCallback log);

} // namespace Internal
