#include "components/lx_engine/programming/RandomGradientColours.h"

#include "components/lx_engine/programming/MinimalStandardGenerator.h"
#include "zephon_core/util/ColourConversion.h"

namespace {

// Hue steps keep each colour clearly apart from the one before it: between a
// sixteenth and fifteen sixteenths of a turn.
constexpr quint32 kMinHueStep = 4096;
constexpr quint32 kMaxHueStep = 61440;
constexpr quint32 kHueTurn = 65536;

constexpr RGBData kUnsetColour{0, 0, 0, 255, 128, 0x18};

} // namespace

void regenerateRandomColours(std::vector<RGBData> &colours, int count, quint32 seed)
{
    if (colours.empty())
        return;
    colours.resize(size_t(count > 0 ? count : 0), kUnsetColour);
    if (colours.size() < 2)
        return;

    const RGBData &first = colours.front();
    quint32 hue = 0;
    quint32 saturation = 0;
    quint32 value = 0;
    rgbToHsv(first.red, first.green, first.blue, hue, saturation, value);

    MinimalStandardGenerator hues(seed);
    MinimalStandardGenerator temperatures(seed);
    for (size_t i = 1; i < colours.size(); ++i) {
        RGBData &colour = colours[i];
        hue = (hue + hues.nextInRange(kMinHueStep, kMaxHueStep)) % kHueTurn;
        hsvToRgb(hue, saturation, value, colour.red, colour.green, colour.blue);
        colour.temperature =
            quint8((quint32(colours[i - 1].temperature) + temperatures.nextInRange(0, 255)) % 255u);
        colour.mask |= 0x07 | 0x10;
    }
}

std::vector<RGBData> randomGradientColours(const RGBData &first, int count, quint32 seed)
{
    if (count <= 0)
        return {};
    std::vector<RGBData> colours{first};
    regenerateRandomColours(colours, count, seed);
    return colours;
}
