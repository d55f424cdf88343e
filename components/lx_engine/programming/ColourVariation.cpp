#include "components/lx_engine/programming/ColourVariation.h"

#include "components/lx_engine/programming/MinimalStandardGenerator.h"
#include "zephon_core/util/ColourConversion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 kFull = 65536;      // one whole turn / range in fixed point
constexpr qint64 kMiddle = 32768;     // the middle of the saturation and value range
constexpr quint32 kHueWrap = 65537;   // hues above kFull are taken modulo this
constexpr qint32 kReserveLimit = 4096;

// The record every generated colour carries after red, green and blue.
constexpr quint8 kResultAlpha = 0xFF;
constexpr quint8 kResultTemperature = 0x80;
constexpr quint8 kResultMask = 0x1F;

// x truncated towards zero. Values that no 64-bit integer holds (spreads far
// outside 0 to 1, not-a-number) give 0 instead of undefined behaviour.
qint64 truncated(double x)
{
    constexpr double kLimit = 9.2e18;
    return std::fabs(x) < kLimit ? qint64(x) : 0;
}

// The 32-bit two's-complement pattern of x truncated towards zero: a
// negative result reads as a large unsigned number.
quint32 truncatedBits(double x)
{
    return quint32(quint64(truncated(x)));
}

// Saturation or value: pulled towards the middle, then moved by the draw; a
// result that, read as unsigned, exceeds the range is the full range.
quint32 spreadComponent(quint32 component, double spread, double draw)
{
    const qint64 centred = truncated(double(qint64(component) - kMiddle) * (1.0 - spread)) + kMiddle;
    const quint32 moved = truncatedBits((draw - 0.5) * spread * double(kFull) + double(centred));
    return moved > kFull ? kFull : moved;
}

} // namespace

ColourVariation ColourVariation::hueAndSaturationSpread(qint32 count, qint32 seed)
{
    ColourVariation parameters;
    parameters.seed = seed;
    parameters.count = count;
    parameters.hueSpread = 0.5;
    parameters.saturationSpread = 0.25;
    return parameters;
}

ColourVariation ColourVariation::fullHueSpread(qint32 count, qint32 seed)
{
    ColourVariation parameters;
    parameters.seed = seed;
    parameters.count = count;
    parameters.hueSpread = 1.0;
    return parameters;
}

std::vector<RGBData> generateColourVariations(const ColourVariation &parameters)
{
    std::vector<RGBData> colours;
    if (parameters.count <= 0)
        return colours;
    // Room for a mesh's worth up front; a larger count grows as it is filled.
    colours.reserve(size_t(std::min(parameters.count, kReserveLimit)));

    constexpr qint64 kModulus = MinimalStandardGenerator::kModulus;
    const qint64 residue = ((qint64(parameters.seed) % kModulus) + kModulus) % kModulus;
    MinimalStandardGenerator draws{quint32(residue)}; // a residue of 0 starts at 1

    quint8 baseRed = parameters.base.red;
    quint8 baseGreen = parameters.base.green;
    quint8 baseBlue = parameters.base.blue;
    const quint8 explicitMask = ColourVariation::kExplicitColourMask;
    if ((parameters.base.mask & explicitMask) != explicitMask) {
        const double hueDraw = draws.nextUnit();
        const double saturationDraw = draws.nextUnit();
        hsvToRgb(quint32(hueDraw * kFull), quint32(saturationDraw * kMiddle + kMiddle), kFull, baseRed, baseGreen,
                 baseBlue);
    }

    quint32 hue = 0;
    quint32 saturation = 0;
    quint32 value = 0;
    rgbToHsv(baseRed, baseGreen, baseBlue, hue, saturation, value);

    for (qint32 i = 0; i < parameters.count; ++i) {
        quint32 newHue = truncatedBits(double(hue) + (draws.nextUnit() - 0.5) * parameters.hueSpread * double(kFull));
        if (newHue > kFull)
            newHue %= kHueWrap;
        const quint32 newSaturation = spreadComponent(saturation, parameters.saturationSpread, draws.nextUnit());
        const quint32 newValue = spreadComponent(value, parameters.valueSpread, draws.nextUnit());

        RGBData colour;
        hsvToRgb(newHue, newSaturation, newValue, colour.red, colour.green, colour.blue);
        colour.alpha = kResultAlpha;
        colour.temperature = kResultTemperature;
        colour.mask = kResultMask;
        colours.push_back(colour);
    }
    return colours;
}
