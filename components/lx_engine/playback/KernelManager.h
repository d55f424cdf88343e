#pragma once

// The GPU compute interface of the playback engine: the kernel manager lists
// and prepares compute devices and makes the GPU objects of the engine. The
// GPU plug-in implements it; DummyKernelManager is the software stand-in used
// when the plug-in is switched off, missing or crashed the previous start.
// Exactly one kernel manager is installed for the life of the process (see
// installKernelManager).
//
// Thread: the process-wide functions lock inside and may be called from any
// thread; the pointer currentKernelManager returns stays valid until
// releaseKernelManager, which only the application's teardown calls.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QByteArray>

#include <cstdarg>
#include <memory>
#include <vector>

class ComputeDevice;

// The log callback handed to the plug-in: an opaque pointer the program
// ignores, a printf-style format and its arguments.
using KernelLogCallback = void (*)(void *context, const char *format, va_list arguments);

class LX_ENGINE_EXPORT KernelManager
{
public:
    KernelManager();
    virtual ~KernelManager();
    KernelManager(const KernelManager &) = delete;
    KernelManager &operator=(const KernelManager &) = delete;

    // GPU rendering is available.
    virtual bool isAccelerated() const;
    // GPU rendering was switched off for this run.
    virtual bool isDisabled() const = 0;
    // Selects and prepares the device; false when it cannot be used.
    virtual bool initialise(qint32 platformIndex, qint32 deviceIndex) = 0;
    // A device is in use.
    virtual bool isInitialised() const;
    // -1 = none.
    virtual qint32 platformIndex() const;
    virtual QByteArray platformName() const;
    // -1 = none.
    virtual qint32 deviceIndex() const;
    virtual QByteArray deviceName() const;
    // The compute devices found, in the platform's order; the caller owns
    // them. The base lists none: a kernel manager without a GPU (and the GPU
    // plug-in until its interface is complete) has no device to offer.
    virtual std::vector<std::unique_ptr<ComputeDevice>> devices() const;
};

// Installs `manager` as the process's kernel manager unless one is installed
// already (then `manager` is deleted). Returns whether it was installed.
LX_ENGINE_EXPORT bool installKernelManager(std::unique_ptr<KernelManager> manager);
// The installed kernel manager, or null; not owned by the caller.
LX_ENGINE_EXPORT KernelManager *currentKernelManager();
// Deletes the installed kernel manager; afterwards none is installed.
LX_ENGINE_EXPORT void releaseKernelManager();
