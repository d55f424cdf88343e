#include "components/lx_engine/playback/DummyKernelManager.h"

DummyKernelManager::DummyKernelManager(bool disabled)
    : m_disabled(disabled)
{
}

DummyKernelManager::~DummyKernelManager() = default;

bool DummyKernelManager::initialise(qint32, qint32)
{
    return false;
}

void useDummyKernelManager()
{
    installKernelManager(std::make_unique<DummyKernelManager>(true));
}
