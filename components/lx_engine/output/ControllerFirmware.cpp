#include "components/lx_engine/output/ControllerFirmware.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "zephon_core/util/VersionedSettings.h"

#include <array>

namespace {

constexpr SoftwareVersion k2_8_0{2, 8, 0};
constexpr SoftwareVersion k2_16_0{2, 16, 0};
constexpr SoftwareVersion k2_16_3{2, 16, 3};
// Devices whose firmware is released with the program itself.
constexpr SoftwareVersion kOwn = VersionedSettings::kApplicationVersion;

// Indexed by type code - 101.
constexpr std::array<SoftwareVersion, 19> kExpected{
    k2_16_0, k2_16_0, k2_16_0,          // 101, 102, 103
    k2_8_0,  k2_8_0,                    // 104, 105
    k2_16_0,                            // 106
    k2_8_0,                             // 107
    k2_16_0, k2_16_0, k2_16_0,          // 108, 109, 110
    kOwn,    kOwn,    kOwn,             // 111, 112, 113
    k2_16_0,                            // 114
    k2_16_3, k2_16_3, k2_16_3, k2_16_3, // 115 to 118
    SoftwareVersion{2, 16, 5},          // 119
};
static_assert(kExpected.size()
              == DeviceTypeCatalogue::kLastRemoteDeviceType - DeviceTypeCatalogue::kFirstRemoteDeviceType + 1);

} // namespace

SoftwareVersion requiredFirmwareVersion(int typeCode)
{
    if (!isRemoteDeviceType(typeCode))
        return SoftwareVersion();
    return kExpected[std::size_t(typeCode - DeviceTypeCatalogue::kFirstRemoteDeviceType)];
}

bool firmwareVersionMatches(int typeCode, const SoftwareVersion &version)
{
    if (!isRemoteDeviceType(typeCode))
        return true;
    const SoftwareVersion expected = requiredFirmwareVersion(typeCode);
    if (expected.major == 0 && expected.minor == 0 && expected.patch == 0)
        return true;
    return version == expected;
}
