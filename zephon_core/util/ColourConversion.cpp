#include "zephon_core/util/ColourConversion.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 kOne = 65536;

// The hue sector shared by the three RGB-to-HSV forms. a, b, c are the
// complements of the normalised red, green and blue; `base` is in sixths of a
// turn, and the fraction is `numerator`/delta, taken from one when `fromOne`.
struct HueSector
{
    quint32 base;
    bool fromOne;
    int numerator; // 0 = a, 1 = b, 2 = c
};

template <class T>
HueSector hueSector(T a, T b, T c)
{
    if (a < b && a < c)
        return b < c ? HueSector{0, true, 1} : HueSector{5, false, 2};
    if (b < c && a < c)
        return {1, false, 0};
    if (b < c)
        return {2, true, 2};
    if (a < b)
        return {4, true, 0};
    return {3, false, 1};
}

template <class T>
T pick(int index, T a, T b, T c)
{
    return index == 0 ? a : index == 1 ? b : c;
}

} // namespace

void hsvToRgb(quint32 hue, quint32 saturation, quint32 value, quint8 &red, quint8 &green,
              quint8 &blue)
{
    const quint32 s = std::min(saturation, kOne);
    const quint32 v = std::min(value, kOne);
    const quint32 t = (hue % kOne) * 6;
    const quint32 sector = t / kOne;
    const quint32 f = t % kOne;
    const quint32 d = ((f + 254) * 255) / kOne;

    quint32 pure[3] = {};
    switch (sector) {
    case 0: pure[0] = 255; pure[1] = d; pure[2] = 0; break;
    case 1: pure[0] = 255 - d; pure[1] = 255; pure[2] = 0; break;
    case 2: pure[0] = 0; pure[1] = 255; pure[2] = d; break;
    case 3: pure[0] = 0; pure[1] = 255 - d; pure[2] = 255; break;
    case 4: pure[0] = d; pure[1] = 0; pure[2] = 255; break;
    default: pure[0] = 255; pure[1] = 0; pure[2] = 255 - d; break;
    }
    quint8 *out[3] = {&red, &green, &blue};
    for (int i = 0; i < 3; ++i) {
        const quint32 x = pure[i];
        const quint32 desaturated = 255 - ((255 - x) * s + 32768) / kOne;
        *out[i] = quint8((desaturated * v + 32768) / kOne);
    }
}

void hsvToRgbF(float hue, float saturation, float value, float &red, float &green, float &blue)
{
    // A hue that is not a number (or infinite) is taken as 0 rather than
    // turned into an undefined sector.
    const float turn = std::isfinite(hue) ? hue - std::floor(hue) : 0.0f;
    const float h = turn * 6.0f;
    // A hue just below a whole turn can round up to 6 here; it is sector 5's end.
    const int sector = std::min(int(std::floor(h)), 5);
    const float f = h - float(sector);
    float pure[3] = {};
    switch (sector) {
    case 0: pure[0] = 1; pure[1] = f; pure[2] = 0; break;
    case 1: pure[0] = 1 - f; pure[1] = 1; pure[2] = 0; break;
    case 2: pure[0] = 0; pure[1] = 1; pure[2] = f; break;
    case 3: pure[0] = 0; pure[1] = 1 - f; pure[2] = 1; break;
    case 4: pure[0] = f; pure[1] = 0; pure[2] = 1; break;
    default: pure[0] = 1; pure[1] = 0; pure[2] = 1 - f; break;
    }
    float *out[3] = {&red, &green, &blue};
    for (int i = 0; i < 3; ++i)
        *out[i] = (1 - (1 - pure[i]) * saturation) * value;
}

void rgbToHsv(quint32 red, quint32 green, quint32 blue, quint32 &hue, quint32 &saturation,
              quint32 &value)
{
    const quint32 r = std::min(red, 255u);
    const quint32 g = std::min(green, 255u);
    const quint32 b = std::min(blue, 255u);
    const quint32 m = std::max({r, g, b});
    value = (m * kOne + 127) / 255;
    hue = 0;
    saturation = 0;
    if (value == 0)
        return;

    const quint32 half = value / 2;
    const quint32 rn = (r * kOne + half) / value;
    const quint32 gn = (g * kOne + half) / value;
    const quint32 bn = (b * kOne + half) / value;
    const quint32 delta = 255 - std::min({rn, gn, bn});
    saturation = (delta * kOne + 127) / 255;
    if (delta == 0)
        return;

    const quint32 a = 255 - rn;
    const quint32 bc = 255 - gn;
    const quint32 c = 255 - bn;
    const HueSector sector = hueSector(a, bc, c);
    const quint32 ratio = (pick(sector.numerator, a, bc, c) * kOne + delta / 2) / delta;
    const quint32 fraction = sector.fromOne ? kOne - ratio : ratio;
    hue = (fraction + 3 + sector.base * kOne) / 6;
}

void rgbToHsvF(float red, float green, float blue, float &hue, float &saturation, float &value)
{
    const float r = std::min(red, 1.0f);
    const float g = std::min(green, 1.0f);
    const float b = std::min(blue, 1.0f);
    value = std::max({r, g, b});
    hue = 0;
    saturation = 0;
    if (value == 0)
        return;

    const float a = 1 - r / value;
    const float bc = 1 - g / value;
    const float c = 1 - b / value;
    saturation = std::max({a, bc, c});
    if (saturation == 0)
        return;

    const HueSector sector = hueSector(a, bc, c);
    const float ratio = pick(sector.numerator, a, bc, c) / saturation;
    const float fraction = sector.fromOne ? 1 - ratio : ratio;
    hue = (float(sector.base) + fraction) / 6;
}

void rgbToHsv16(quint32 red, quint32 green, quint32 blue, quint32 &hue, quint32 &saturation,
                quint32 &value)
{
    const quint64 r = std::min(red, kOne);
    const quint64 g = std::min(green, kOne);
    const quint64 b = std::min(blue, kOne);
    const quint64 v = std::max({r, g, b});
    value = quint32(v);
    hue = 0;
    saturation = 0;
    if (v == 0)
        return;

    const quint64 rn = r * kOne / v;
    const quint64 gn = g * kOne / v;
    const quint64 bn = b * kOne / v;
    const quint64 delta = kOne - std::min({rn, gn, bn});
    saturation = quint32(delta);
    if (delta == 0)
        return;

    const quint64 a = kOne - rn;
    const quint64 bc = kOne - gn;
    const quint64 c = kOne - bn;
    const HueSector sector = hueSector(a, bc, c);
    const quint64 ratio = pick(sector.numerator, a, bc, c) * kOne / delta;
    const quint64 fraction = sector.fromOne ? kOne - ratio : ratio;
    hue = quint32((sector.base * quint64(kOne) + fraction) * kOne / 393216);
}
