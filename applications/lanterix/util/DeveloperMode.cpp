#include "applications/lanterix/util/DeveloperMode.h"

#include <atomic>

namespace {

std::atomic<bool> s_developerMode{false};

} // namespace

bool isDeveloperMode()
{
    return s_developerMode.load(std::memory_order_relaxed);
}

void setDeveloperMode(bool on)
{
    s_developerMode.store(on, std::memory_order_relaxed);
}
