#include "components/lx_engine/appengine/MediaClipUsage.h"

#include <tuple>

MediaClipUsage::~MediaClipUsage() = default;

std::unique_ptr<Archive::ObjectBase> MediaClipUsage::clone() const
{
    auto copy = std::make_unique<MediaClipUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const MediaClipUsage &a, const MediaClipUsage &b)
{
    return a.nextMediaClipNumber == b.nextMediaClipNumber;
}
