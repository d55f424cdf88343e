#pragma once

// The catalogue of the maker's own device types: the 8-bit type codes of the
// controllers (1 to 10), the controller's own inputs and outputs (100) and the
// remote devices (101 to 119); which hardware each type carries, the firmware
// image each type and hardware revision runs, and the model names under which
// each type is sold by each of the six brands.
//
// The type code is the type byte of an own-type NodeKey, of a remote device's
// key and of a Controller. Codes 11 to 99 and 120 to 254 are not device types;
// 255 means "no type". Every function takes the code as an int so that any
// out-of-range value (negative, above 255) is simply an unknown code.
//
// Any thread; pure functions. The two name tables are built once, on first
// use, under the thread-safe initialisation of function-local statics, and
// live until the process ends.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringView>

namespace DeviceTypeCatalogue {

inline constexpr int kNoType = 255;
inline constexpr int kFirstControllerType = 1;
inline constexpr int kLastControllerType = 10;
// The controller's own inputs and outputs: a device row of the name table,
// but not a remote device.
inline constexpr int kLocalDeviceType = 100;
inline constexpr int kFirstRemoteDeviceType = 101;
inline constexpr int kLastRemoteDeviceType = 119;

// Brand indices 0 to 5; kNeutralBrand asks for the generic words
// "Controller" and "Device" instead of model names.
inline constexpr int kBrandCount = 6;
inline constexpr int kNeutralBrand = 255;

// `form` of manufacturerName.
inline constexpr int kManufacturerFullName = 0;
inline constexpr int kManufacturerShortName = 1;

} // namespace DeviceTypeCatalogue

// ---- Names -----------------------------------------------------------------

// The model name of `type` as sold by `brand`. Brand 255 gives "Controller"
// for codes 0 to 10 and "Device" for 100 to 119; any other brand of 6 or above
// (or negative) is taken as brand 0. An unknown code gives an empty text under
// every brand, 255 included. `shortForm` false gives the long name where the
// brand has one and the short name otherwise.
[[nodiscard]] LX_ENGINE_EXPORT QString deviceTypeName(int type, int brand, bool shortForm);
[[nodiscard]] LX_ENGINE_EXPORT QString deviceTypeShortName(int type, int brand);
// The long name, " (", `text`, ")".
[[nodiscard]] LX_ENGINE_EXPORT QString deviceTypeNameWithText(int type, int brand, const QString &text);
// The name of the touch type of that screen size (either orientation): for the
// 480x272 panel the name of the touch panel controller (3) and of the touch
// station (116) joined by "/"; for 800x480 and 1024x768 the station's long
// name; an empty text for any other size.
[[nodiscard]] LX_ENGINE_EXPORT QString touchPanelNameForScreenSize(QSize size, int brand);
// `form` kManufacturerFullName or kManufacturerShortName (any other value is
// taken as the short form); "Unknown Manufacturer" for a brand outside 0 to 5.
[[nodiscard]] LX_ENGINE_EXPORT QString manufacturerName(int brand, int form);
// Exact, case-sensitive brand name; 0 for any other text.
[[nodiscard]] LX_ENGINE_EXPORT int brandFromName(QStringView text);
// Exact, case-sensitive manufacturer name as cloud device records carry it;
// 0 for any other text.
[[nodiscard]] LX_ENGINE_EXPORT int brandFromManufacturerName(QStringView text);
// The type code of a model name from a discovery reply, a cloud record or an
// imported table: case and whitespace are ignored; only the short names (and
// two old aliases of 107) are understood, and the touch-station names resolve
// to the device codes 116 to 118, never to the controllers 6, 8 and 9.
// 0 when the text is not recognised.
[[nodiscard]] LX_ENGINE_EXPORT int deviceTypeFromName(const QString &text);

// ---- Predicates --------------------------------------------------------------

constexpr bool isControllerType(int type)
{
    return type >= DeviceTypeCatalogue::kFirstControllerType && type <= DeviceTypeCatalogue::kLastControllerType;
}

// 100, the controller's own I/O, is not a remote device.
constexpr bool isRemoteDeviceType(int type)
{
    return type >= DeviceTypeCatalogue::kFirstRemoteDeviceType && type <= DeviceTypeCatalogue::kLastRemoteDeviceType;
}

// The touch stations 116 to 118.
constexpr bool isTouchDeviceType(int type)
{
    return type >= 116 && type <= 118;
}

// Controllers that answer the program's own discovery with unit details.
constexpr bool isNativeControllerType(int type)
{
    return (type >= 1 && type <= 6) || type == 8 || type == 9;
}

// Remote devices that answer the program's own discovery (wheel position,
// test mode, watchdog).
constexpr bool isNativeDeviceType(int type)
{
    return (type >= 101 && type <= 110) || (type >= 114 && type <= 119);
}

// Remote devices that take file transfers in small blocks without a digest:
// every remote device except the touch types 111 to 113 and 116 to 118.
constexpr bool isIoDeviceType(int type)
{
    return (type >= 101 && type <= 110) || type == 114 || type == 115 || type == 119;
}

// Exactly the codes that are not IO devices: these units get an MD5 digest
// with file transfers.
constexpr bool isNonIoDeviceType(int type)
{
    return !isIoDeviceType(type);
}

// Whether a unit of `type` and hardware `revision` has an audio input port.
constexpr bool hasAudioInputPort(int type, int revision)
{
    switch (type) {
    case 2:
        return revision >= 4;
    case 4:
        return revision >= 2;
    case 5:
        return revision == 2 || revision == 4;
    default:
        return false;
    }
}

// ---- Hardware counts (0 for every code not listed) ----------------------------

// GPIO inputs; a remote device keeps one input record each.
constexpr int deviceInputCount(int type)
{
    switch (type) {
    case 1:
    case 101:
    case 108:
    case 119:
        return 8;
    case 102:
        return 4;
    case 7:
        return 2;
    default:
        return 0;
    }
}

// Digital outputs; a remote device keeps one output record each.
constexpr int deviceDigitalOutputCount(int type)
{
    switch (type) {
    case 103:
        return 8;
    case 102:
    case 119:
        return 4;
    case 7:
        return 2;
    default:
        return 0;
    }
}

constexpr int deviceDmxPortCount(int type)
{
    switch (type) {
    case 101:
    case 102:
    case 103:
    case 119:
        return 1;
    case 109:
        return 20;
    case 110:
        return 10;
    case 114:
        return 4;
    default:
        return 0;
    }
}

// Upper end of the port choice (1 to N) of a universe patched to a unit of
// this type; 0 disables the choice.
constexpr int patchPortCount(int type)
{
    switch (type) {
    case 1:
    case 7:
    case 10:
        return 2;
    case 109:
        return 20;
    case 110:
        return 10;
    case 114:
        return 4;
    default:
        return 0;
    }
}

constexpr int deviceDaliPortCount(int type)
{
    switch (type) {
    case 106:
        return 1;
    case 115:
        return 4;
    default:
        return 0;
    }
}

constexpr int buttonCount(int type)
{
    switch (type) {
    case 104:
        return 8;
    case 107:
        return 16;
    default:
        return 0;
    }
}

// Highest remote-device number bound to a unit without its serial number.
constexpr int maxWheelNumber(int type)
{
    if ((type >= 101 && type <= 110) || type == 119)
        return 15;
    if (type == 114 || type == 115)
        return 4;
    return 0;
}

// Native screen size (width x height); a null size for a type without one.
[[nodiscard]] LX_ENGINE_EXPORT QSize touchScreenSize(int type);
// 116, 117 or 118 for their screen size in either orientation; 0 otherwise.
[[nodiscard]] LX_ENGINE_EXPORT int touchDeviceTypeForScreenSize(QSize size);

// ---- Firmware ----------------------------------------------------------------

// The file name of the firmware image that a unit of `type` and hardware
// `revision` runs, looked up by callers under the search-path prefix
// "firmware:"; an empty text when the type and revision have none.
[[nodiscard]] LX_ENGINE_EXPORT QString firmwareImageName(int type, int revision);
