#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"

#include <tuple>

ThirdPartyDeviceUsage::~ThirdPartyDeviceUsage() = default;

std::unique_ptr<Archive::ObjectBase> ThirdPartyDeviceUsage::clone() const
{
    auto copy = std::make_unique<ThirdPartyDeviceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const ThirdPartyDeviceUsage &a, const ThirdPartyDeviceUsage &b)
{
    return std::tie(a.devicesByController, a.deviceNumberIndex, a.serialIndex) == std::tie(b.devicesByController, b.deviceNumberIndex, b.serialIndex);
}
