#include "components/lx_engine/appengine/TagUsage.h"

#include <tuple>

TagUsage::~TagUsage() = default;

std::unique_ptr<Archive::ObjectBase> TagUsage::clone() const
{
    auto copy = std::make_unique<TagUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const TagUsage &a, const TagUsage &b)
{
    return std::tie(a.tagSetNumbers, a.tagNumbersByTagSet, a.tagSetTypeCounts, a.tagSetOfTag, a.taggedObjects, a.tagBitsetsA, a.weekdayTags, a.tagBitsetsB) == std::tie(b.tagSetNumbers, b.tagNumbersByTagSet, b.tagSetTypeCounts, b.tagSetOfTag, b.taggedObjects, b.tagBitsetsA, b.weekdayTags, b.tagBitsetsB);
}
