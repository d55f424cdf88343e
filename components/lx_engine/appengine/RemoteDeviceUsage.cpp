#include "components/lx_engine/appengine/RemoteDeviceUsage.h"

#include <tuple>

RemoteDeviceUsage::~RemoteDeviceUsage() = default;

std::unique_ptr<Archive::ObjectBase> RemoteDeviceUsage::clone() const
{
    auto copy = std::make_unique<RemoteDeviceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const RemoteDeviceUsage &a, const RemoteDeviceUsage &b)
{
    return std::tie(a.devicesByController, a.devicesBySetting, a.deviceNumberIndex, a.serialIndex, a.deviceTypeUsers, a.touchDevicesByInterface) == std::tie(b.devicesByController, b.devicesBySetting, b.deviceNumberIndex, b.serialIndex, b.deviceTypeUsers, b.touchDevicesByInterface);
}
