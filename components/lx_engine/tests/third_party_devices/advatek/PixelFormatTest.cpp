// Channel arithmetic of pixel outputs: pixel size, usable channels, and the
// start-channel snap and check that the editor and the patch share.

#include "components/lx_engine/third_party_devices/advatek/PixelFormat.h"

#include <gtest/gtest.h>

using Advatek::ColourType;
using Advatek::PixelFormat;
using Advatek::PixelResolution;

TEST(AdvatekPixelFormat, ChannelsPerPixelAndUsableChannels)
{
    const struct
    {
        const char *name;
        PixelFormat format;
        int channels;
        int usable;
    } cases[] = {
        {"RGB 8-bit", {ColourType::RGB, PixelResolution::Byte, 0}, 3, 510},
        {"RGBW 8-bit", {ColourType::RGBW, PixelResolution::Byte, 0}, 4, 512},
        {"RGB 16-bit big-endian", {ColourType::RGB, PixelResolution::ShortBigEndian, 0}, 6, 510},
        {"RGBW 16-bit little-endian", {ColourType::RGBW, PixelResolution::ShortLittleEndian, 0}, 8, 512},
        {"flag byte set: no pixel size", {ColourType::RGB, PixelResolution::Byte, 1}, 0, 512},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Advatek::channelsPerPixel(c.format), c.channels);
        EXPECT_EQ(Advatek::usableChannels(c.format), c.usable);
    }
}

TEST(AdvatekPixelFormat, StartChannelSnapAndCheck)
{
    const PixelFormat rgb{ColourType::RGB, PixelResolution::Byte, 0};
    const PixelFormat rgbw{ColourType::RGBW, PixelResolution::Byte, 0};
    const PixelFormat rgbw16{ColourType::RGBW, PixelResolution::ShortBigEndian, 0};
    const PixelFormat sizeless{ColourType::RGB, PixelResolution::Byte, 4};
    const struct
    {
        const char *name;
        PixelFormat format;
        quint16 channel;
        quint16 snapped;
        bool valid;
    } cases[] = {
        {"RGB last channel snaps to the last whole pixel", rgb, 511, 507, false},
        {"RGB last whole pixel", rgb, 507, 507, true},
        {"RGB boundary", rgb, 3, 3, true},
        {"RGB inside a pixel", rgb, 4, 3, false},
        {"RGBW boundary of RGB is not one", rgbw, 3, 0, false},
        {"RGBW last whole pixel", rgbw, 508, 508, true},
        {"RGBW 16-bit last channel", rgbw16, 511, 504, false},
        {"RGBW 16-bit first channel", rgbw16, 0, 0, true},
        {"far beyond the universe", rgb, 65535, 507, false},
        {"no pixel size: never valid, never divides", sizeless, 600, 511, false},
        {"no pixel size at 0", sizeless, 0, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Advatek::snapStartChannel(c.channel, c.format), c.snapped);
        EXPECT_EQ(Advatek::isValidStartChannel(c.channel, c.format), c.valid);
    }
}
