#pragma once

// The settings of one pixel output port of an Advatek PixLite: its pixels,
// where its data starts (universe and 0-based channel), how pixels are
// skipped, folded and grouped, their colour order, the intensity limit and
// the direction.
//
// Stored inline in the device record (no element of its own), fields in
// declaration order: description QString; pixelCount, startUniverse,
// startChannel, nullPixelCount, zigZagCount, groupingCount quint16 each;
// colour order (length quint8, one quint8 a colour); maximumIntensity float;
// reverse bool.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

#include <QtCore/QString>

class InStream;
class OutStream;

namespace Advatek {

struct LX_ENGINE_EXPORT PortConfig
{
    QString description;
    // Not 0: a port the device has not reported yet counts as full.
    quint16 pixelCount = 65535;
    quint16 startUniverse = 0;
    quint16 startChannel = 0; // 0-based
    // Pixels at the start of the run that take no data.
    quint16 nullPixelCount = 0;
    quint16 zigZagCount = 1;
    // Pixels that share one set of channels; 0 counts as 1.
    quint16 groupingCount = 1;
    ColourOrder colourOrder = defaultColourOrder();
    float maximumIntensity = 1.0f; // 0.0 to 1.0
    bool reverse = false;

    // Reads over the fields; throws std::runtime_error on short or damaged
    // input (a colour order above kMaxColourOrderLength included).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PortConfig &, const PortConfig &) = default;
};

} // namespace Advatek
