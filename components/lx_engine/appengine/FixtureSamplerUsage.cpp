#include "components/lx_engine/appengine/FixtureSamplerUsage.h"

#include <tuple>

FixtureSamplerUsage::~FixtureSamplerUsage() = default;

std::unique_ptr<Archive::ObjectBase> FixtureSamplerUsage::clone() const
{
    auto copy = std::make_unique<FixtureSamplerUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FixtureSamplerUsage &a, const FixtureSamplerUsage &b)
{
    return a.samplerUsers == b.samplerUsers;
}
