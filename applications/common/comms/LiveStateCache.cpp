#include "applications/common/comms/LiveStateCache.h"

#include <memory>

namespace {
std::unique_ptr<LiveStateCache> s_cache;
}

void createLiveStateCache()
{
    if (!s_cache)
        s_cache = std::make_unique<LiveStateCache>();
}

void deleteLiveStateCache()
{
    s_cache.reset();
}

LiveStateCache *liveStateCache()
{
    return s_cache.get();
}
