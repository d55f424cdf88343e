#include "components/lx_engine/playback/KernelManager.h"

#include "components/lx_engine/playback/ComputeDevice.h"

#include <mutex>

namespace {

std::mutex s_mutex;
std::unique_ptr<KernelManager> s_current; // guarded by s_mutex

} // namespace

KernelManager::KernelManager() = default;
KernelManager::~KernelManager() = default;

bool KernelManager::isAccelerated() const
{
    return false;
}

bool KernelManager::isInitialised() const
{
    return false;
}

qint32 KernelManager::platformIndex() const
{
    return -1;
}

QByteArray KernelManager::platformName() const
{
    return {};
}

qint32 KernelManager::deviceIndex() const
{
    return -1;
}

QByteArray KernelManager::deviceName() const
{
    return {};
}

std::vector<std::unique_ptr<ComputeDevice>> KernelManager::devices() const
{
    return {};
}

bool installKernelManager(std::unique_ptr<KernelManager> manager)
{
    std::unique_ptr<KernelManager> refused;
    {
        const std::lock_guard lock(s_mutex);
        if (s_current) {
            refused = std::move(manager);
            return false;
        }
        s_current = std::move(manager);
    }
    return true;
}

KernelManager *currentKernelManager()
{
    const std::lock_guard lock(s_mutex);
    return s_current.get();
}

void releaseKernelManager()
{
    std::unique_ptr<KernelManager> released;
    {
        const std::lock_guard lock(s_mutex);
        released = std::move(s_current);
    }
}
