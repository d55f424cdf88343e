#pragma once

// The identity of pixel controllers of another maker that the program
// configures beside its own controllers: the maker and the 16-bit product code
// (`HardwareType`), with the display names and port counts of each product.
// A NodeKey names such a unit by its hardware type.
//
// The enumerations are registered with the meta-object system, so their
// enumerator names are available as text. Any thread; pure functions. The
// name tables are built once, on first use, and read-only afterwards.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>

namespace ThirdPartyDevices {
Q_NAMESPACE_EXPORT(LX_ENGINE_EXPORT)

enum class HardwareType : quint16 {
    UNKNOWN = 0,
    ADVATEK_A4S_MK3 = 1,
    ADVATEK_E4S_MK3 = 2,
    ADVATEK_T8S_MK3 = 3,
    ADVATEK_E16S_MK3 = 4,
    ADVATEK_T16XS_MK3 = 5,
    INVALID = 65535,
};
Q_ENUM_NS(HardwareType)

enum class Manufacturer : quint8 {
    Advatek = 0,
    COUNT = 1,
    INVALID = 255,
};
Q_ENUM_NS(Manufacturer)

// True for the five products of the table (codes 1 to 5).
[[nodiscard]] LX_ENGINE_EXPORT bool isKnownHardwareType(HardwareType type);
// The product's short ("A4-S Mk3") or full ("PixLite A4-S Mk3") name; "???"
// for a type outside the table.
[[nodiscard]] LX_ENGINE_EXPORT QString hardwareTypeName(HardwareType type, bool shortForm);
// Ports the product holds in expanded mode (half of them with expanded mode
// off); 0 for a type outside the table.
[[nodiscard]] LX_ENGINE_EXPORT int hardwarePortCount(HardwareType type);
// The maker of a product: Advatek for the five products, INVALID otherwise.
[[nodiscard]] LX_ENGINE_EXPORT Manufacturer hardwareManufacturer(HardwareType type);
// "Advatek" (short) or "Advatek Lighting" (full); "???" for any other value.
[[nodiscard]] LX_ENGINE_EXPORT QString thirdPartyManufacturerName(Manufacturer manufacturer, bool shortForm);

} // namespace ThirdPartyDevices
