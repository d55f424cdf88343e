#include "components/lx_engine/output/ThirdPartyDeviceKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ThirdPartyDeviceKey::kRecordTag, "ThirdPartyDeviceKey"};
} // namespace

void ThirdPartyDeviceKey::load(InStream &stream)
{
    quint16 storedType = 0;
    stream >> storedType >> number;
    type = ThirdPartyDevices::HardwareType(storedType);
}

void ThirdPartyDeviceKey::save(OutStream &stream) const
{
    stream << quint16(type) << number;
}
