#pragma once

// Pieces of the Advatek configuration's stored form shared by the port, aux
// port and device records: enumerations as their one-byte values, colour
// orders as a one-byte length and one byte a colour, and the capacities that
// bound what a load accepts. Internal to this library.
//
// Thread: that of the stream.

#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

#include <type_traits>

class InStream;
class OutStream;

namespace Advatek::StoredForm {

// Failure texts of a damaged configuration (std::runtime_error).
// %1 the stored length.
inline constexpr char kColourOrderTooLong[] = "Stored Advatek colour order of %1 colours exceeds the limit of 4";
// %1 the stored count, %2 the limit.
inline constexpr char kTooManyPorts[] = "Stored Advatek port count %1 exceeds the limit of %2";

// Writes the length as one byte and each colour as one byte. Orders longer
// than kMaxColourOrderLength never reach a save: the setters cut them.
void writeColourOrder(OutStream &stream, const ColourOrder &order);
// Throws kColourOrderTooLong for a stored length above kMaxColourOrderLength.
void readColourOrder(InStream &stream, ColourOrder &order);

template <class Enum>
    requires std::is_enum_v<Enum>
void writeEnum(OutStream &stream, Enum value);

template <class Enum>
    requires std::is_enum_v<Enum>
void readEnum(InStream &stream, Enum &value);

} // namespace Advatek::StoredForm

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

namespace Advatek::StoredForm {

template <class Enum>
    requires std::is_enum_v<Enum>
void writeEnum(OutStream &stream, Enum value)
{
    stream << static_cast<std::underlying_type_t<Enum>>(value);
}

template <class Enum>
    requires std::is_enum_v<Enum>
void readEnum(InStream &stream, Enum &value)
{
    std::underlying_type_t<Enum> raw{};
    stream >> raw;
    value = static_cast<Enum>(raw);
}

} // namespace Advatek::StoredForm
