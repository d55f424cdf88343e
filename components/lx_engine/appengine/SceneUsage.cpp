#include "components/lx_engine/appengine/SceneUsage.h"

#include <tuple>

SceneUsage::~SceneUsage() = default;

std::unique_ptr<Archive::ObjectBase> SceneUsage::clone() const
{
    auto copy = std::make_unique<SceneUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const SceneUsage &a, const SceneUsage &b)
{
    return std::tie(a.sceneNumbers, a.sceneNumberIndex, a.sceneBitsets) == std::tie(b.sceneNumbers, b.sceneNumberIndex, b.sceneBitsets);
}
