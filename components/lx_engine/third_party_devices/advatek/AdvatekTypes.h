#pragma once

// The vocabulary of an Advatek PixLite configuration: the protocol, colour,
// resolution and aux-port enumerations, the colour order of a pixel and the
// pixel chip name, with the colour order's text form ("RGB", "GRBW", ...)
// that the device's JSON uses.
//
// The enumerations are registered with the meta-object system, so their
// enumerator names are available as text. Their stored values are the
// numbers given here; a stored number outside an enumeration is kept as it
// is (an unknown colour shows as "?").
//
// Thread: any; plain values and pure functions.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace Advatek {
Q_NAMESPACE_EXPORT(LX_ENGINE_EXPORT)

// The protocol the pixel outputs take their data from.
enum class DataSource : quint8 {
    Sacn = 0,
    ArtNet = 1,
    AuxIn = 2,
};
Q_ENUM_NS(DataSource)

// Three or four colours a pixel.
enum class ColourType : quint8 {
    RGB = 0,
    RGBW = 1,
};
Q_ENUM_NS(ColourType)

// 8 bits a colour, or 16 bits in either byte order.
enum class PixelResolution : quint8 {
    Byte = 0,
    ShortBigEndian = 1,
    ShortLittleEndian = 2,
};
Q_ENUM_NS(PixelResolution)

enum class PixelColour : quint8 {
    Red = 0,
    Green = 1,
    Blue = 2,
    White = 3,
};
Q_ENUM_NS(PixelColour)

enum class AuxPortMode : quint8 {
    Off = 0,
    DmxIn = 1,
    DmxOut = 2,
};
Q_ENUM_NS(AuxPortMode)

// The order in which a pixel's colours are sent. A configuration holds at
// most kMaxColourOrderLength colours an order; longer stored orders are
// damaged data.
using ColourOrder = QList<PixelColour>;
inline constexpr qsizetype kMaxColourOrderLength = 4;

// Red, Green, Blue.
[[nodiscard]] LX_ENGINE_EXPORT ColourOrder defaultColourOrder();

// One letter a colour in list order: "R", "G", "B", "W". A value outside
// PixelColour gives "?" and prints the diagnostic "Unhandled PixelColour" to
// the debug output; the process goes on.
[[nodiscard]] LX_ENGINE_EXPORT QString colourOrderText(const ColourOrder &order);

// The order of a text of 3 or 4 letters, each R, G, B or W in either case
// (repeats accepted); nothing for any other length or letter.
[[nodiscard]] LX_ENGINE_EXPORT std::optional<ColourOrder> parseColourOrder(QStringView text);

// The pixel chip a port drives, by the name the device uses ("WS2812B").
// Compared as text.
struct PixLiteType
{
    QString name = QStringLiteral("WS2812B");

    friend bool operator==(const PixLiteType &, const PixLiteType &) = default;
};

} // namespace Advatek
