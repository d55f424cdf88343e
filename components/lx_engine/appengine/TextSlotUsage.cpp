#include "components/lx_engine/appengine/TextSlotUsage.h"

#include <tuple>

TextSlotUsage::~TextSlotUsage() = default;

std::unique_ptr<Archive::ObjectBase> TextSlotUsage::clone() const
{
    auto copy = std::make_unique<TextSlotUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const TextSlotUsage &a, const TextSlotUsage &b)
{
    return a.textSlotCounts == b.textSlotCounts;
}
