#pragma once

// The software kernel manager: no GPU, no devices; it stands in for the GPU
// plug-in when that is switched off, cannot be loaded, or crashed the
// previous start. Thread: any (it holds only its flag).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/playback/KernelManager.h"

class LX_ENGINE_EXPORT DummyKernelManager final : public KernelManager
{
public:
    // `disabled`: the GPU was switched off on purpose for this run.
    explicit DummyKernelManager(bool disabled);
    ~DummyKernelManager() override;

    bool isDisabled() const override { return m_disabled; }
    // No device can be used: always false.
    bool initialise(qint32 platformIndex, qint32 deviceIndex) override;

private:
    bool m_disabled;
};

// Installs a DummyKernelManager with the disabled flag set, unless a kernel
// manager is installed already. For runs with the GPU switched off.
LX_ENGINE_EXPORT void useDummyKernelManager();
