#pragma once

// The channel arithmetic of Advatek pixel outputs: how many DMX channels a
// pixel takes, how many channels of a universe whole pixels fill, and where a
// port's first pixel may start. The patch checks and the start-channel editor
// both use it, so the two cannot disagree.
//
// Channels are 0-based here (0 to 511); editors that show channels from 1 add
// and subtract the 1 themselves.
//
// Thread: any; plain values and pure functions.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

namespace Advatek {

inline constexpr int kUniverseChannels = 512;

// A pixel format as the editors pass it: colour type, resolution and a flag
// byte that configurations keep at 0. A format whose flag byte is set has no
// pixel size: it takes no channels and no start channel is valid for it.
struct PixelFormat
{
    ColourType colourType = ColourType::RGB;
    PixelResolution resolution = PixelResolution::Byte;
    quint8 flags = 0;

    friend bool operator==(const PixelFormat &, const PixelFormat &) = default;
};

// 3 (RGB, 8 bits), 4 (RGBW, 8 bits), 6 or 8 (16 bits); 0 when the flag byte is set.
[[nodiscard]] LX_ENGINE_EXPORT int channelsPerPixel(const PixelFormat &format);

// The channels of one universe that whole pixels fill: 512 less the remainder
// of 512 by the pixel size (510, 512, 510 or 512); 512 for a format without a
// pixel size.
[[nodiscard]] LX_ENGINE_EXPORT int usableChannels(const PixelFormat &format);

// `startChannel` moved down to the nearest pixel boundary at which a whole
// pixel still fits in the universe. A format without a pixel size leaves the
// channel as it is, limited to 511.
[[nodiscard]] LX_ENGINE_EXPORT quint16 snapStartChannel(quint16 startChannel, const PixelFormat &format);

// True when a whole pixel fits from `startChannel` and it lies on a pixel
// boundary; always false for a format without a pixel size.
[[nodiscard]] LX_ENGINE_EXPORT bool isValidStartChannel(quint16 startChannel, const PixelFormat &format);

} // namespace Advatek
