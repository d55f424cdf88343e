// Advatek vocabulary: the colour order's text form both ways, and the
// enumerator names the meta-object system gives.

#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaEnum>

using Advatek::ColourOrder;
using Advatek::PixelColour;

namespace {
constexpr PixelColour R = PixelColour::Red;
constexpr PixelColour G = PixelColour::Green;
constexpr PixelColour B = PixelColour::Blue;
constexpr PixelColour W = PixelColour::White;
} // namespace

TEST(AdvatekColourOrder, TextForm)
{
    EXPECT_EQ(Advatek::colourOrderText(Advatek::defaultColourOrder()), QStringLiteral("RGB"));
    EXPECT_EQ(Advatek::colourOrderText({W, B, G, R}), QStringLiteral("WBGR"));
    EXPECT_EQ(Advatek::colourOrderText({}), QString());

    // A stored byte outside the enumeration shows as "?" with a diagnostic,
    // and the process goes on.
    testing::internal::CaptureStderr();
    const QString text = Advatek::colourOrderText({G, PixelColour(9), B});
    const std::string diagnostic = testing::internal::GetCapturedStderr();
    EXPECT_EQ(text, QStringLiteral("G?B"));
    EXPECT_NE(diagnostic.find("Error Unhandled PixelColour at line"), std::string::npos) << diagnostic;
}

TEST(AdvatekColourOrder, Parse)
{
    const struct
    {
        const char *text;
        std::optional<ColourOrder> expected;
    } cases[] = {
        {"RGB", ColourOrder{R, G, B}},
        {"grb", ColourOrder{G, R, B}},
        {"GrBw", ColourOrder{G, R, B, W}},
        {"RRR", ColourOrder{R, R, R}}, // repeats accepted
        {"RG", std::nullopt},
        {"RGBWR", std::nullopt},
        {"", std::nullopt},
        {"RGX", std::nullopt},
        {"RG ", std::nullopt},
        {"RG\xc3\x9f", std::nullopt}, // a non-ASCII letter whose upper case is two letters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Advatek::parseColourOrder(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(AdvatekTypes, EnumeratorNamesAreAvailableAsText)
{
    EXPECT_STREQ(QMetaEnum::fromType<Advatek::DataSource>().valueToKey(1), "ArtNet");
    EXPECT_STREQ(QMetaEnum::fromType<Advatek::PixelResolution>().valueToKey(2), "ShortLittleEndian");
    EXPECT_STREQ(QMetaEnum::fromType<Advatek::AuxPortMode>().valueToKey(1), "DmxIn");
    EXPECT_STREQ(QMetaEnum::fromType<Advatek::ColourType>().valueToKey(1), "RGBW");
    EXPECT_STREQ(QMetaEnum::fromType<Advatek::PixelColour>().valueToKey(3), "White");
}
