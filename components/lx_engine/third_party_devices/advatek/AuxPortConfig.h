#pragma once

// The settings of the auxiliary port of an Advatek PixLite: DMX in or out (or
// off), the protocol and universe it serves, and the pixel format and colour
// order it uses.
//
// Stored inline in the device record (no element of its own): mode quint8,
// dataSource quint8, universe quint16, colourType quint8, pixelResolution
// quint8, colour order (length quint8, one quint8 a colour), holdLast bool.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

class InStream;
class OutStream;

namespace Advatek {

struct LX_ENGINE_EXPORT AuxPortConfig
{
    AuxPortMode mode = AuxPortMode::Off;
    DataSource dataSource = DataSource::Sacn;
    quint16 universe = 0;
    ColourType colourType = ColourType::RGB;
    PixelResolution pixelResolution = PixelResolution::Byte;
    ColourOrder colourOrder = defaultColourOrder();
    bool holdLast = false;

    // Reads over the fields; throws std::runtime_error on short or damaged
    // input (a colour order above kMaxColourOrderLength included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const AuxPortConfig &, const AuxPortConfig &) = default;
};

} // namespace Advatek
