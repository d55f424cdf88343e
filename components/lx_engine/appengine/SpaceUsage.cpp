#include "components/lx_engine/appengine/SpaceUsage.h"

#include <tuple>

SpaceUsage::~SpaceUsage() = default;

std::unique_ptr<Archive::ObjectBase> SpaceUsage::clone() const
{
    auto copy = std::make_unique<SpaceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const SpaceUsage &a, const SpaceUsage &b)
{
    return std::tie(a.spaceNumbers, a.layoutOfSpace, a.spaceMembers, a.fixtureSpaces) == std::tie(b.spaceNumbers, b.layoutOfSpace, b.spaceMembers, b.fixtureSpaces);
}
