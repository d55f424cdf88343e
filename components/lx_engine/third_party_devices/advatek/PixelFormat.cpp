#include "components/lx_engine/third_party_devices/advatek/PixelFormat.h"

#include <algorithm>

namespace Advatek {

int channelsPerPixel(const PixelFormat &format)
{
    if (format.flags != 0)
        return 0;
    const int colours = format.colourType == ColourType::RGB ? 3 : 4;
    const int bytes = format.resolution == PixelResolution::Byte ? 1 : 2;
    return colours * bytes;
}

int usableChannels(const PixelFormat &format)
{
    const int size = channelsPerPixel(format);
    return size == 0 ? kUniverseChannels : kUniverseChannels - kUniverseChannels % size;
}

quint16 snapStartChannel(quint16 startChannel, const PixelFormat &format)
{
    const int size = channelsPerPixel(format);
    if (size == 0)
        return quint16(std::min<int>(startChannel, kUniverseChannels - 1));
    const int limited = std::min<int>(startChannel, kUniverseChannels - size);
    return quint16(limited - limited % size);
}

bool isValidStartChannel(quint16 startChannel, const PixelFormat &format)
{
    const int size = channelsPerPixel(format);
    return size != 0 && startChannel <= kUniverseChannels - size && startChannel % size == 0;
}

} // namespace Advatek
