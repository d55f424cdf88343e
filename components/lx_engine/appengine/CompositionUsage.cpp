#include "components/lx_engine/appengine/CompositionUsage.h"

#include <tuple>

CompositionUsage::~CompositionUsage() = default;

std::unique_ptr<Archive::ObjectBase> CompositionUsage::clone() const
{
    auto copy = std::make_unique<CompositionUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const CompositionUsage &a, const CompositionUsage &b)
{
    return std::tie(a.compositionNumbersByController, a.compositionsByController) == std::tie(b.compositionNumbersByController, b.compositionsByController);
}
