#include "zephon_widgets/colour/ColourPalette.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <functional>

namespace {

RGBData rgb(quint8 red)
{
    return RGBData{red, 0, 0, 255, 128, RGBData::kAllChannels};
}

const RGBData kA = rgb(1);
const RGBData kB = rgb(2);
const RGBData kC = rgb(3);
const RGBData kD = rgb(4);
const RGBData kE = rgb(5);

void fill(ColourPalette &palette, const QList<RGBData> &colours)
{
    for (const RGBData &colour : colours)
        palette.appendColour(colour);
}

} // namespace

TEST(ColourPalette, AppendsAndReadsInOrder)
{
    ColourPalette palette;
    QSignalSpy changed(&palette, &ColourPalette::changed);
    fill(palette, {kA, kB, kA});
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(palette.colours(), (QList<RGBData>{kA, kB, kA})) << "a palette may hold a colour twice";
    EXPECT_EQ(palette.colour(1), kB);
    for (int outside : {3, -1, 1000})
        EXPECT_EQ(palette.colour(outside), RGBData{}) << outside;
}

TEST(ColourPalette, MoveAndRemoveRotateOrIgnoreOutOfRangeIndexes)
{
    const QList<RGBData> abcde{kA, kB, kC, kD, kE};
    const struct
    {
        const char *name;
        std::function<void(ColourPalette &)> edit;
        QList<RGBData> after;
    } cases[] = {
        {"move forward rotates the range", [](ColourPalette &p) { p.moveColour(0, 3); }, {kB, kC, kD, kA, kE}},
        {"move backward rotates the range", [](ColourPalette &p) { p.moveColour(3, 0); }, {kD, kA, kB, kC, kE}},
        {"move to the last place", [](ColourPalette &p) { p.moveColour(1, 4); }, {kA, kC, kD, kE, kB}},
        {"move onto itself", [](ColourPalette &p) { p.moveColour(2, 2); }, abcde},
        {"move to the count", [](ColourPalette &p) { p.moveColour(0, 5); }, abcde},
        {"move from a negative index", [](ColourPalette &p) { p.moveColour(-1, 2); }, abcde},
        {"remove the middle", [](ColourPalette &p) { p.removeColour(2); }, {kA, kB, kD, kE}},
        {"remove at the count", [](ColourPalette &p) { p.removeColour(5); }, abcde},
        {"remove a negative index", [](ColourPalette &p) { p.removeColour(-1); }, abcde},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ColourPalette palette;
        fill(palette, abcde);
        QSignalSpy changed(&palette, &ColourPalette::changed);
        c.edit(palette);
        EXPECT_EQ(palette.colours(), c.after);
        EXPECT_EQ(changed.count(), c.after == abcde ? 0 : 1) << "a signal exactly when something changed";
    }
}
