#include "components/lx_engine/appengine/PlaybackGroupUsage.h"

#include <tuple>

PlaybackGroupUsage::~PlaybackGroupUsage() = default;

std::unique_ptr<Archive::ObjectBase> PlaybackGroupUsage::clone() const
{
    auto copy = std::make_unique<PlaybackGroupUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const PlaybackGroupUsage &a, const PlaybackGroupUsage &b)
{
    return std::tie(a.playbackGroupNumbers, a.users) == std::tie(b.playbackGroupNumbers, b.users);
}
