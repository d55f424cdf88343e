#include "components/lx_engine/appengine/ControllerUsage.h"

#include <tuple>

ControllerUsage::~ControllerUsage() = default;

std::unique_ptr<Archive::ObjectBase> ControllerUsage::clone() const
{
    auto copy = std::make_unique<ControllerUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const ControllerUsage &a, const ControllerUsage &b)
{
    return std::tie(a.controllerNumbers, a.busNumbersByController, a.controllerNumberIndex, a.serialIndex, a.usedChannelCache, a.controllersByInterfaceConfiguration, a.layoutOwners, a.proxyControllerSet, a.proxyIndex) == std::tie(b.controllerNumbers, b.busNumbersByController, b.controllerNumberIndex, b.serialIndex, b.usedChannelCache, b.controllersByInterfaceConfiguration, b.layoutOwners, b.proxyControllerSet, b.proxyIndex);
}
