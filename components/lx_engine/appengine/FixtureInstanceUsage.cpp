#include "components/lx_engine/appengine/FixtureInstanceUsage.h"

#include <tuple>

FixtureInstanceUsage::~FixtureInstanceUsage() = default;

std::unique_ptr<Archive::ObjectBase> FixtureInstanceUsage::clone() const
{
    auto copy = std::make_unique<FixtureInstanceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FixtureInstanceUsage &a, const FixtureInstanceUsage &b)
{
    return std::tie(a.instancesByFixture, a.instancesByLayout) == std::tie(b.instancesByFixture, b.instancesByLayout);
}
