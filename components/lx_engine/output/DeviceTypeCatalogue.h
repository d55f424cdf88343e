#pragma once

// The controller and device-type catalogue: the 8-bit type codes of the
// controllers (1 to 10) and remote devices (101 to 119) the program knows.
// Any thread; pure functions.
//
// Stand-in: knows the ranges of the codes only; the project model of devices
// completes it with the names, brands and hardware of each type.

#include <QtCore/qglobal.h>

namespace DeviceTypeCatalogue {

inline constexpr int kFirstControllerType = 1;
inline constexpr int kLastControllerType = 10;
// 100 is the controller's own inputs and outputs, not a remote device.
inline constexpr int kFirstRemoteDeviceType = 101;
inline constexpr int kLastRemoteDeviceType = 119;

} // namespace DeviceTypeCatalogue

constexpr bool isControllerType(int type)
{
    return type >= DeviceTypeCatalogue::kFirstControllerType && type <= DeviceTypeCatalogue::kLastControllerType;
}

constexpr bool isRemoteDeviceType(int type)
{
    return type >= DeviceTypeCatalogue::kFirstRemoteDeviceType && type <= DeviceTypeCatalogue::kLastRemoteDeviceType;
}
