#include "zephon_widgets/colour/ColourSwatch.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <memory>

namespace {

RGBData rgb(quint8 red, quint8 green = 0, quint8 blue = 0)
{
    return RGBData{red, green, blue, 255, 128, RGBData::kAllChannels};
}

const RGBData kA = rgb(10);
const RGBData kB = rgb(20);
const RGBData kC = rgb(30);
const RGBData kD = rgb(40);

// A swatch holding `colours` (front first), filled through its own
// operations; the signals of the filling are not counted.
std::unique_ptr<ColourSwatch> swatchOf(const QList<RGBData> &colours)
{
    auto swatch = std::make_unique<ColourSwatch>();
    swatch->setSize(int(colours.size()));
    for (auto it = colours.crbegin(); it != colours.crend(); ++it)
        swatch->addColour(*it);
    return swatch;
}

} // namespace

TEST(ColourSwatch, ANewSwatchHoldsThreeUnsetColours)
{
    const ColourSwatch swatch;
    EXPECT_EQ(swatch.size(), 3);
    EXPECT_EQ(swatch.colours(), QList<RGBData>(3, RGBData{}));
    EXPECT_EQ(RGBData{}.mask, 0x18) << "unset: only alpha and temperature are set";
}

TEST(ColourSwatch, AddColourKeepsTheMostRecentFirstWithoutDuplicates)
{
    const struct
    {
        const char *name;
        QList<RGBData> before;
        RGBData added;
        QList<RGBData> after;
        bool signalled;
    } cases[] = {
        {"a new colour drops the oldest", {kA, kB, kC}, kD, {kD, kA, kB}, true},
        {"the first colour changes nothing", {kA, kB, kC}, kA, {kA, kB, kC}, false},
        {"the third colour moves to the front, nothing dropped", {kA, kB, kC}, kC, {kC, kA, kB}, true},
        {"the second colour swaps with the first", {kA, kB, kC}, kB, {kB, kA, kC}, true},
        {"an unset colour is a colour like any other", {kA, kB, kC}, RGBData{}, {RGBData{}, kA, kB}, true},
        {"a colour differing only in its flags is a new colour", {kA, kB, kC},
         RGBData{10, 0, 0, 255, 128, 0x18}, {RGBData{10, 0, 0, 255, 128, 0x18}, kA, kB}, true},
        {"an empty swatch stays empty", {}, kA, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto swatch = swatchOf(c.before);
        ASSERT_EQ(swatch->colours(), c.before);
        QSignalSpy changed(swatch.get(), &ColourSwatch::swatchChanged);
        swatch->addColour(c.added);
        EXPECT_EQ(swatch->colours(), c.after);
        EXPECT_EQ(changed.count(), c.signalled ? 1 : 0);
        EXPECT_EQ(swatch->colours().size(), swatch->size());
    }
}

TEST(ColourSwatch, SetSizeCutsOrPadsAtTheBack)
{
    const struct
    {
        const char *name;
        int size;
        QList<RGBData> after;
        bool signalled;
    } cases[] = {
        {"same size", 3, {kA, kB, kC}, false},
        {"smaller", 1, {kA}, true},
        {"larger", 5, {kA, kB, kC, RGBData{}, RGBData{}}, true},
        {"zero", 0, {}, true},
        {"negative counts as zero", -4, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto swatch = swatchOf({kA, kB, kC});
        QSignalSpy changed(swatch.get(), &ColourSwatch::swatchChanged);
        swatch->setSize(c.size);
        EXPECT_EQ(swatch->colours(), c.after);
        EXPECT_EQ(swatch->size(), int(c.after.size()));
        EXPECT_EQ(changed.count(), c.signalled ? 1 : 0);
    }
}

TEST(ColourSwatch, OneSwatchIsActiveAndStopsBeingSoWhenDeactivatedOrDestroyed)
{
    ASSERT_EQ(ColourSwatch::activeSwatch(), nullptr);
    ColourSwatch first;
    auto second = std::make_unique<ColourSwatch>();
    QSignalSpy firstSignals(&first, &ColourSwatch::activeSwatchChanged);
    QSignalSpy secondSignals(second.get(), &ColourSwatch::activeSwatchChanged);

    ColourSwatch::setActiveSwatch(&first);
    ColourSwatch::setActiveSwatch(&first);
    EXPECT_EQ(ColourSwatch::activeSwatch(), &first);
    EXPECT_EQ(firstSignals.count(), 1) << "activating the active swatch again says nothing";

    ColourSwatch::setActiveSwatch(second.get());
    EXPECT_EQ(ColourSwatch::activeSwatch(), second.get());
    EXPECT_EQ(firstSignals.count(), 1) << "only the new swatch is told";
    EXPECT_EQ(secondSignals.count(), 1);

    ColourSwatch::deactivate(&first);
    EXPECT_EQ(ColourSwatch::activeSwatch(), second.get()) << "withdrawing another swatch changes nothing";

    int toldOnDestruction = 0;
    QObject::connect(second.get(), &ColourSwatch::activeSwatchChanged, &first, [&] { ++toldOnDestruction; });
    second.reset();
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr) << "a destroyed swatch never stays active";
    EXPECT_EQ(toldOnDestruction, 1);

    ColourSwatch::setActiveSwatch(&first);
    ColourSwatch::deactivate(&first);
    EXPECT_EQ(ColourSwatch::activeSwatch(), nullptr);
    EXPECT_EQ(firstSignals.count(), 3);
}
