#include "components/lx_engine/appengine/FixtureModelUsage.h"

#include <tuple>

FixtureModelUsage::~FixtureModelUsage() = default;

std::unique_ptr<Archive::ObjectBase> FixtureModelUsage::clone() const
{
    auto copy = std::make_unique<FixtureModelUsage>(*this);
    // The names are a cache: an invalid list is not worth copying.
    if (!copy->modelNamesValid)
        copy->modelNames.clear();
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FixtureModelUsage &a, const FixtureModelUsage &b)
{
    if (std::tie(a.users, a.modelIndex, a.modelNamesValid) != std::tie(b.users, b.modelIndex, b.modelNamesValid))
        return false;
    return !a.modelNamesValid || a.modelNames == b.modelNames;
}
