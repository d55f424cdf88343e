#pragma once

// The parameters of a set of colours drawn at random around a base colour,
// from which the gradient-mesh preset renderer colours its mesh points, and
// the generator that makes the set (generateColourVariations).
//
// The result depends only on the parameters: the same seed always gives the
// same colours, on every platform (the draws come from
// MinimalStandardGenerator and the colour arithmetic is the fixed-point HSV
// of ColourConversion.h, 0 to 65536 per component).
//
// Thread: a plain value; that of its owner. The generator has no state.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RGBData.h"

#include <vector>

struct LX_ENGINE_EXPORT ColourVariation
{
    // The mask bits (bits 8 to 10 of the mode word formed by the temperature
    // and mask bytes) that mark red, green and blue as given.
    static constexpr quint8 kExplicitColourMask = 0x07;

    // Negative seeds are reduced to their non-negative residue modulo
    // MinimalStandardGenerator::kModulus.
    qint32 seed = 0;
    // Red, green, blue and alpha; its temperature byte and mask byte form
    // the 16-bit mode word (temperature low, mask high). When the mask holds
    // kExplicitColourMask the base is used as given, otherwise a random base
    // is drawn.
    RGBData base;
    // Fractions of the full range (1.0 = a whole hue turn / the whole
    // saturation or value range).
    double hueSpread = 0.0;
    double saturationSpread = 0.0;
    double valueSpread = 0.0;
    // The number of colours to make; 0 or less makes none.
    qint32 count = 0;

    // A random base (black, alpha 255, mode word 0x1880) spread half a hue
    // turn and a quarter of the saturation range.
    static ColourVariation hueAndSaturationSpread(qint32 count, qint32 seed);
    // A random base spread over the whole hue circle only.
    static ColourVariation fullHueSpread(qint32 count, qint32 seed);

    friend bool operator==(const ColourVariation &, const ColourVariation &) = default;
};

// The colours of `parameters`: `count` records, each red, green, blue, alpha
// 255, temperature 0x80 and mask 0x1F (mode word 0x1F80: an explicit colour).
// Empty, with nothing drawn, for a count of 0 or less.
//
// Draws, in this order: when the base is not explicit, two for the base (hue
// and saturation; value full); then per colour three, for hue, saturation and
// value, each drawn whatever its spread. Every colour starts from the same
// base: hue moves by (U - 0.5) x hueSpread of a turn and wraps; saturation
// and value are first pulled towards the middle of their range by their
// spread, then moved by (U - 0.5) x spread of the range and limited to it.
LX_ENGINE_EXPORT std::vector<RGBData> generateColourVariations(const ColourVariation &parameters);
