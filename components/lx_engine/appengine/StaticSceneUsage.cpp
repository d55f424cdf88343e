#include "components/lx_engine/appengine/StaticSceneUsage.h"

#include <tuple>

StaticSceneUsage::~StaticSceneUsage() = default;

std::unique_ptr<Archive::ObjectBase> StaticSceneUsage::clone() const
{
    auto copy = std::make_unique<StaticSceneUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const StaticSceneUsage &a, const StaticSceneUsage &b)
{
    return std::tie(a.staticSceneNumbers, a.users) == std::tie(b.staticSceneNumbers, b.users);
}
