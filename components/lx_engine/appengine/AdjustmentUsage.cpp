#include "components/lx_engine/appengine/AdjustmentUsage.h"

#include <tuple>

AdjustmentUsage::~AdjustmentUsage() = default;

std::unique_ptr<Archive::ObjectBase> AdjustmentUsage::clone() const
{
    auto copy = std::make_unique<AdjustmentUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const AdjustmentUsage &a, const AdjustmentUsage &b)
{
    return std::tie(a.adjustmentNumbersByComposition, a.adjustmentsByComposition) == std::tie(b.adjustmentNumbersByComposition, b.adjustmentsByComposition);
}
