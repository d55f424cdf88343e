#include "components/lx_engine/programming/BeatGrid.h"

#include <gtest/gtest.h>

using namespace BeatGrid;

TEST(BeatGrid, Layouts)
{
    EXPECT_EQ(beatLayout(0x0304), (BeatLayout{3, 1, 6}));
    EXPECT_EQ(beatLayout(0x0504), (BeatLayout{5, 1, 10}));
    EXPECT_EQ(beatLayout(0x0608), (BeatLayout{2, 1, 6}));
    EXPECT_EQ(beatLayout(0x0708).beatSteps, 0);
    EXPECT_EQ(beatLayout(0x0708).halfBeatsPerBar, 7);
    EXPECT_EQ(beatLayout(0x0404), (BeatLayout{4, 1, 8}));
    EXPECT_EQ(beatLayout(0x0204), (BeatLayout{4, 1, 8})) << "2/4 as 4/4";
    EXPECT_EQ(beatLayout(0x0908), (BeatLayout{4, 1, 12})) << "9/8 as 12/8";
}

TEST(BeatGrid, Texts)
{
    struct Case
    {
        qint64 position;
        quint16 tempo;
        quint16 signature;
        const char *fromZero;
        const char *fromOne;
    };
    const Case cases[] = {
        {1000, 120, 0x0404, "0 | 2.00", "1 | 3.00"},
        {2000, 120, 0x0404, "1 | 0.00", "2 | 1.00"},
        {1500, 120, 0x0608, "1 | 0.00", "2 | 1.00"},
        {1125, 120, 0x0404, "0 | 2.25", "1 | 3.25"},
        {5000, 120, 0x0004, "0.00", "0.00"},
        {5000, 0, 0x0404, "0 | 0.00", "1 | 1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(beatText(c.position, c.tempo, c.signature), QString::fromLatin1(c.fromZero));
        EXPECT_EQ(beatTextFromOne(c.position, c.tempo, c.signature), QString::fromLatin1(c.fromOne));
    }
}
