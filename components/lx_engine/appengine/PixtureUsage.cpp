#include "components/lx_engine/appengine/PixtureUsage.h"

#include <tuple>

PixtureUsage::~PixtureUsage() = default;

std::unique_ptr<Archive::ObjectBase> PixtureUsage::clone() const
{
    auto copy = std::make_unique<PixtureUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const PixtureUsage &a, const PixtureUsage &b)
{
    return std::tie(a.pixtureNumbersByContainer, a.pixtureNumberIndexes) == std::tie(b.pixtureNumbersByContainer, b.pixtureNumberIndexes);
}
