#include "zephon_core/util/ColourConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct RgbReference
{
    int r, g, b;
    double h, s, v;
};

// python3 colorsys.rgb_to_hsv(r/255, g/255, b/255)
const RgbReference kRgbToHsvReference[] = {
    {255, 0, 0, 0.000000000, 1.000000000, 1.000000000},
    {0, 255, 0, 0.333333333, 1.000000000, 1.000000000},
    {0, 0, 255, 0.666666667, 1.000000000, 1.000000000},
    {255, 255, 0, 0.166666667, 1.000000000, 1.000000000},
    {0, 255, 255, 0.500000000, 1.000000000, 1.000000000},
    {255, 0, 255, 0.833333333, 1.000000000, 1.000000000},
    {255, 128, 0, 0.083660131, 1.000000000, 1.000000000},
    {128, 0, 255, 0.750326797, 1.000000000, 1.000000000},
    {12, 200, 90, 0.402482270, 0.940000000, 0.784313725},
    {200, 30, 140, 0.892156863, 0.850000000, 0.784313725},
    {17, 34, 51, 0.583333333, 0.666666667, 0.200000000},
    {250, 251, 252, 0.583333333, 0.007936508, 0.988235294},
    {1, 0, 0, 0.000000000, 1.000000000, 0.003921569},
    {90, 90, 89, 0.166666667, 0.011111111, 0.352941176},
    {255, 254, 253, 0.083333333, 0.007843137, 1.000000000},
    {64, 128, 192, 0.583333333, 0.666666667, 0.752941176},
    {10, 5, 0, 0.083333333, 1.000000000, 0.039215686},
    {0, 0, 0, 0.000000000, 0.000000000, 0.000000000},
    {128, 128, 128, 0.000000000, 0.000000000, 0.501960784},
    {255, 255, 255, 0.000000000, 0.000000000, 1.000000000},
    {3, 7, 250, 0.663967611, 0.988000000, 0.980392157},
    {199, 200, 17, 0.167577413, 0.915000000, 0.784313725},
};

struct HsvReference
{
    quint32 h, s, v;
    double r, g, b;
};

// python3 colorsys.hsv_to_rgb(h/65536 % 1, s/65536, v/65536) * 255
const HsvReference kHsvToRgbReference[] = {
    {0, 65536, 65536, 255.0000, 0.0000, 0.0000},
    {65536, 65536, 65536, 255.0000, 0.0000, 0.0000},
    {10923, 65536, 65536, 254.9922, 255.0000, 0.0000},
    {5483, 65536, 65536, 255.0000, 128.0058, 0.0000},
    {32768, 65536, 65536, 0.0000, 255.0000, 255.0000},
    {54613, 65536, 65536, 254.9922, 0.0000, 255.0000},
    {65535, 65536, 65536, 255.0000, 0.0000, 0.0233},
    {21845, 32768, 65536, 127.5039, 255.0000, 127.5000},
    {43690, 65536, 32768, 0.0000, 0.0078, 127.5000},
    {12345, 40000, 50000, 179.0869, 194.5496, 75.8059},
    {60000, 1000, 65536, 255.0000, 251.1090, 253.0811},
    {30000, 65536, 1000, 0.0000, 3.8910, 2.9049},
    {7000, 0, 40000, 155.6396, 155.6396, 155.6396},
    {50000, 65535, 65535, 147.2968, 0.0039, 254.9961},
    {100, 20000, 60000, 233.4595, 162.8656, 162.2133},
    {39321, 52428, 26214, 20.4009, 53.0444, 101.9984},
};

// Distance of two hues on the colour circle, in turns (pure red may be 0 or 1).
double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 1.0 - d);
}

// Checks an HSV result (all in 0..1) against the reference with a tolerance
// in the units of one colour channel: saturation and value directly, the hue
// by the error it makes in the middle channel (hue error x 6 x S x V).
void expectNearReference(double h, double s, double v, const RgbReference &ref, double tolerance)
{
    EXPECT_NEAR(s, ref.s, tolerance);
    EXPECT_NEAR(v, ref.v, tolerance);
    EXPECT_LE(hueDistance(h, ref.h) * 6 * ref.s * ref.v, tolerance)
        << "hue " << h << " against " << ref.h;
}

} // namespace

TEST(ColourConversion, RgbToHsvExactValues)
{
    const struct { quint32 r, g, b, h, s, v; } rows[] = {
        {255, 255, 0, 10923, 65536, 65536},
        {0, 0, 255, 43691, 65536, 65536},
        {255, 0, 255, 54613, 65536, 65536},
        {255, 0, 0, 65536, 65536, 65536}, // a full turn, not 0
        {255, 128, 0, 5483, 65536, 65536},
        {128, 128, 128, 0, 0, 32897},
        {0, 0, 0, 0, 0, 0},
        {300, 1000, 0, 10923, 65536, 65536}, // inputs above 255 count as 255
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.r << "," << row.g << "," << row.b);
        quint32 h = 1, s = 1, v = 1;
        rgbToHsv(row.r, row.g, row.b, h, s, v);
        EXPECT_EQ(h, row.h);
        EXPECT_EQ(s, row.s);
        EXPECT_EQ(v, row.v);
    }
}

TEST(ColourConversion, RgbToHsvFormsAgreeWithColorsys)
{
    for (const RgbReference &ref : kRgbToHsvReference) {
        SCOPED_TRACE(testing::Message() << ref.r << "," << ref.g << "," << ref.b);
        {
            SCOPED_TRACE("8-bit");
            quint32 h = 0, s = 0, v = 0;
            rgbToHsv(quint32(ref.r), quint32(ref.g), quint32(ref.b), h, s, v);
            // Channels are normalised to whole 8-bit steps: two steps of error.
            expectNearReference(h / 65536.0, s / 65536.0, v / 65536.0, ref, 2.0 / 255);
        }
        {
            SCOPED_TRACE("16-bit");
            const auto fixed = [](int c) { return quint32(std::lround(c / 255.0 * 65536)); };
            quint32 h = 0, s = 0, v = 0;
            rgbToHsv16(fixed(ref.r), fixed(ref.g), fixed(ref.b), h, s, v);
            // The hue is truncated to 1/65536 of a turn (6/65536 of a channel)
            // and its fraction to 1/65536.
            expectNearReference(h / 65536.0, s / 65536.0, v / 65536.0, ref, 8.0 / 65536);
        }
        {
            SCOPED_TRACE("float");
            float h = 0, s = 0, v = 0;
            rgbToHsvF(ref.r / 255.0f, ref.g / 255.0f, ref.b / 255.0f, h, s, v);
            expectNearReference(h, s, v, ref, 1e-5);
        }
    }
}

TEST(ColourConversion, GreyAndBlackHaveNoHueInEveryForm)
{
    for (quint32 grey : {0u, 1u, 77u, 255u}) {
        SCOPED_TRACE(grey);
        quint32 h = 9, s = 9, v = 9;
        rgbToHsv(grey, grey, grey, h, s, v);
        EXPECT_EQ(h, 0u);
        EXPECT_EQ(s, 0u);
        rgbToHsv16(grey * 257, grey * 257, grey * 257, h, s, v);
        EXPECT_EQ(h, 0u);
        EXPECT_EQ(s, 0u);
        EXPECT_EQ(v, grey * 257);
        float hf = 9, sf = 9, vf = 9;
        rgbToHsvF(grey / 255.0f, grey / 255.0f, grey / 255.0f, hf, sf, vf);
        EXPECT_EQ(hf, 0.0f);
        EXPECT_EQ(sf, 0.0f);
    }
    quint32 h = 9, s = 9, v = 9;
    rgbToHsv16(0, 0, 0, h, s, v);
    EXPECT_EQ(h + s + v, 0u);
    float hf = 9, sf = 9, vf = 9;
    rgbToHsvF(0, 0, 0, hf, sf, vf);
    EXPECT_EQ(hf + sf + vf, 0.0f);
}

TEST(ColourConversion, SixteenBitAndFloatExactPoints)
{
    quint32 h = 0, s = 0, v = 0;
    rgbToHsv16(65536, 0, 0, h, s, v);
    EXPECT_EQ(h, 65536u) << "pure red is a full turn";
    rgbToHsv16(70000, 70000, 0, h, s, v); // clamped to 65536
    EXPECT_EQ(h, 10922u);                 // 65536 x 65536 / 393216, truncated
    EXPECT_EQ(s, 65536u);
    EXPECT_EQ(v, 65536u);

    float hf = 0, sf = 0, vf = 0;
    rgbToHsvF(2.0f, 0.0f, 0.0f, hf, sf, vf);
    EXPECT_FLOAT_EQ(hf, 1.0f);
    EXPECT_FLOAT_EQ(sf, 1.0f);
    EXPECT_FLOAT_EQ(vf, 1.0f);
}

TEST(ColourConversion, HsvToRgbAgreesWithColorsys)
{
    for (const HsvReference &ref : kHsvToRgbReference) {
        SCOPED_TRACE(testing::Message() << ref.h << "," << ref.s << "," << ref.v);
        quint8 r = 0, g = 0, b = 0;
        hsvToRgb(ref.h, ref.s, ref.v, r, g, b);
        EXPECT_NEAR(r, ref.r, 2.0);
        EXPECT_NEAR(g, ref.g, 2.0);
        EXPECT_NEAR(b, ref.b, 2.0);

        float rf = 0, gf = 0, bf = 0;
        hsvToRgbF(ref.h / 65536.0f, ref.s / 65536.0f, ref.v / 65536.0f, rf, gf, bf);
        EXPECT_NEAR(rf * 255, ref.r, 1e-3);
        EXPECT_NEAR(gf * 255, ref.g, 1e-3);
        EXPECT_NEAR(bf * 255, ref.b, 1e-3);
    }
}

TEST(ColourConversion, HsvToRgbExactValues)
{
    const struct { const char *name; quint32 h, s, v; quint8 r, g, b; } rows[] = {
        {"hue 0 is red", 0, 65536, 65536, 255, 0, 0},
        {"only the low 16 bits of the hue count", 65536, 65536, 65536, 255, 0, 0},
        {"higher bits ignored", 0x30000 + 21845, 65536, 65536, 0, 255, 0},
        // sector 0, f = 16386: d = ((16386 + 254) x 255) / 65536 = 64
        {"pure colour ramp rounds", 2731, 65536, 65536, 255, 64, 0},
        // 255 - ((255 - 0) x 32768 + 32768) / 65536 = 127
        {"half saturation", 0, 32768, 65536, 255, 127, 127},
        {"half value", 0, 65536, 32768, 128, 0, 0},
        {"no saturation", 40000, 0, 65536, 255, 255, 255},
        {"saturation above one is one", 0, 200000, 65536, 255, 0, 0},
        {"value above one is one", 0, 65536, 0xFFFFFFFFu, 255, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint8 r = 1, g = 1, b = 1;
        hsvToRgb(row.h, row.s, row.v, r, g, b);
        EXPECT_EQ(r, row.r);
        EXPECT_EQ(g, row.g);
        EXPECT_EQ(b, row.b);
    }

    float r = 0, g = 0, b = 0;
    hsvToRgbF(1.0f / 3 + 2.0f, 1.0f, 1.0f, r, g, b); // whole turns dropped
    EXPECT_NEAR(r, 0.0f, 1e-5);
    EXPECT_NEAR(g, 1.0f, 1e-5);
    EXPECT_NEAR(b, 0.0f, 1e-5);

    hsvToRgbF(-1e-9f, 1.0f, 1.0f, r, g, b); // rounds to a whole turn: still red
    EXPECT_NEAR(r, 1.0f, 1e-5);
    EXPECT_NEAR(g + b, 0.0f, 1e-5);
    hsvToRgbF(std::nanf(""), 1.0f, 1.0f, r, g, b);
    EXPECT_EQ(r, 1.0f);
    EXPECT_EQ(g + b, 0.0f);
}
