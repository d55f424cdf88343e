#include "components/lx_engine/appengine/PixtureGroupUsage.h"

#include <tuple>

PixtureGroupUsage::~PixtureGroupUsage() = default;

std::unique_ptr<Archive::ObjectBase> PixtureGroupUsage::clone() const
{
    auto copy = std::make_unique<PixtureGroupUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const PixtureGroupUsage &a, const PixtureGroupUsage &b)
{
    return std::tie(a.pixtureGroupNumbersByContainer, a.pixtureGroupsByContainer, a.pixtureGroupsByPixture) == std::tie(b.pixtureGroupNumbersByContainer, b.pixtureGroupsByContainer, b.pixtureGroupsByPixture);
}
