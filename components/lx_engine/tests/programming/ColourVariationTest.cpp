#include "components/lx_engine/programming/ColourVariation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Rgb = std::tuple<int, int, int>;

RGBData explicitBase(quint8 red, quint8 green, quint8 blue)
{
    RGBData base{red, green, blue};
    base.mask = 0x1F; // mode word 0x1F80: red, green and blue given
    return base;
}

ColourVariation spreads(qint32 seed, const RGBData &base, double hue, double saturation, double value, qint32 count)
{
    ColourVariation parameters;
    parameters.seed = seed;
    parameters.base = base;
    parameters.hueSpread = hue;
    parameters.saturationSpread = saturation;
    parameters.valueSpread = value;
    parameters.count = count;
    return parameters;
}

} // namespace

TEST(ColourVariation, Presets)
{
    const ColourVariation mixed = ColourVariation::hueAndSaturationSpread(6, -3);
    EXPECT_EQ(mixed.count, 6);
    EXPECT_EQ(mixed.seed, -3);
    EXPECT_EQ(mixed.base, (RGBData{0, 0, 0, 0xFF, 0x80, 0x18})); // mode word 0x1880: a random base
    EXPECT_EQ(mixed.hueSpread, 0.5);
    EXPECT_EQ(mixed.saturationSpread, 0.25);
    EXPECT_EQ(mixed.valueSpread, 0.0);

    const ColourVariation full = ColourVariation::fullHueSpread(2, 9);
    EXPECT_EQ(full.base, mixed.base);
    EXPECT_EQ(full.hueSpread, 1.0);
    EXPECT_EQ(full.saturationSpread, 0.0);
    EXPECT_EQ(full.valueSpread, 0.0);
}

// Expected colours were worked out from the generator's definition (the
// minimal standard draws, then hue, saturation and value per colour) with an
// independent implementation, not with this code.
TEST(ColourVariation, ColoursForSeeds)
{
    const struct
    {
        const char *what;
        ColourVariation parameters;
        std::vector<Rgb> colours;
    } rows[] = {
        {"hue and saturation, seed 1", ColourVariation::hueAndSaturationSpread(4, 1),
         {{255, 144, 95}, {255, 119, 245}, {255, 104, 211}, {255, 140, 114}}},
        {"seed 0 starts as seed 1 does", ColourVariation::hueAndSaturationSpread(4, 0),
         {{255, 144, 95}, {255, 119, 245}, {255, 104, 211}, {255, 140, 114}}},
        {"negative seed: its residue 2147483646", ColourVariation::hueAndSaturationSpread(2, -1),
         {{255, 65, 122}, {255, 241, 41}}},
        {"full hue, seed 42", ColourVariation::fullHueSpread(3, 42), {{165, 55, 255}, {55, 255, 217}, {55, 203, 255}}},
        {"full hue, seed equal to the modulus", ColourVariation::fullHueSpread(2, 2147483647),
         {{255, 201, 117}, {136, 117, 255}}},
        {"explicit base, no spread", spreads(7, explicitBase(255, 128, 0), 0, 0, 0, 3),
         {{255, 128, 0}, {255, 128, 0}, {255, 128, 0}}},
        {"explicit base, every spread whole", spreads(123456789, explicitBase(20, 200, 90), 1, 1, 1, 4),
         {{181, 157, 164}, {28, 35, 5}, {101, 196, 254}, {33, 31, 35}}},
        {"explicit base, value spread", spreads(99, explicitBase(10, 20, 200), 0.1, 0, 0.5, 3),
         {{9, 64, 168}, {10, 45, 199}, {29, 5, 104}}},
        {"spreads beyond the range wrap or limit", spreads(5, explicitBase(200, 10, 10), 3, 3, 3, 3),
         {{0, 254, 255}, {255, 97, 216}, {166, 255, 0}}},
        {"count 0", ColourVariation::fullHueSpread(0, 42), {}},
        {"negative count", ColourVariation::fullHueSpread(-5, 42), {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<RGBData> colours = generateColourVariations(row.parameters);
        std::vector<Rgb> got;
        for (const RGBData &colour : colours) {
            got.emplace_back(colour.red, colour.green, colour.blue);
            // Every record is an explicit colour: alpha 255, mode word 0x1F80.
            EXPECT_EQ(colour.alpha, 0xFF);
            EXPECT_EQ(colour.temperature, 0x80);
            EXPECT_EQ(colour.mask, 0x1F);
        }
        EXPECT_EQ(got, row.colours);
        EXPECT_EQ(generateColourVariations(row.parameters), colours) << "the same parameters give the same colours";
    }
}

// A whole-turn hue spread alone keeps the base's saturation and value:
// every colour has the same brightest and dimmest channel.
TEST(ColourVariation, FullHueSpreadKeepsSaturationAndValue)
{
    for (const qint32 seed : {1, 77, 65536, -9}) {
        SCOPED_TRACE(seed);
        const std::vector<RGBData> colours = generateColourVariations(ColourVariation::fullHueSpread(8, seed));
        ASSERT_EQ(colours.size(), 8u);
        const auto extremes = [](const RGBData &c) {
            return std::make_pair(std::max({c.red, c.green, c.blue}), std::min({c.red, c.green, c.blue}));
        };
        for (const RGBData &colour : colours)
            EXPECT_EQ(extremes(colour), extremes(colours.front()));
    }
}
