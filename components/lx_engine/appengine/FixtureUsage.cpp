#include "components/lx_engine/appengine/FixtureUsage.h"

#include <tuple>

FixtureUsage::~FixtureUsage() = default;

std::unique_ptr<Archive::ObjectBase> FixtureUsage::clone() const
{
    auto copy = std::make_unique<FixtureUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FixtureUsage &a, const FixtureUsage &b)
{
    return std::tie(a.fixtureNumbers, a.fixtureNumberIndex, a.rdmUidIndex) == std::tie(b.fixtureNumbers, b.fixtureNumberIndex, b.rdmUidIndex);
}
