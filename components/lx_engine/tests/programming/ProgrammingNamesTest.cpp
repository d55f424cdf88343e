// Display names of the programming enumerations, content target colours and
// colour channel ranks.

#include "components/lx_engine/programming/ProgrammingNames.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

TEST(ProgrammingNames, NamesAndUnknownNumbers)
{
    struct Case
    {
        const char *function;
        QString (*name)(int);
        int number;
        const char *text;
    };
    const Case cases[] = {
        {"contentTarget", &contentTargetName, 0, "Primary"},
        {"contentTarget", &contentTargetName, 7, "Target 8"},
        {"contentTarget", &contentTargetName, 255, "All Content Targets"},
        {"contentTarget", &contentTargetName, 8, "Unknown"},
        {"contentTarget", &contentTargetName, 254, "Unknown"},
        {"contentTarget", &contentTargetName, 511, "All Content Targets"}, // taken as its low byte
        {"contentTarget", &contentTargetName, 257, "Secondary"},
        {"crossfadePath", &crossfadePathName, 0, "Default"},
        {"crossfadePath", &crossfadePathName, 13, "Intensity First"},
        {"crossfadePath", &crossfadePathName, -1, "Unknown"},
        {"crossfadePath", &crossfadePathName, 14, "Unknown"},
        {"dimmerCurve", &dimmerCurveName, 2, "5% Preheat"},
        {"dimmerCurve", &dimmerCurveName, 7, "Square Law"},
        {"dimmerCurve", &dimmerCurveName, 8, "Unknown"},
        {"outputResolution", &outputResolutionName, 0, "Auto"},
        {"outputResolution", &outputResolutionName, 5, "1024x768"},
        {"outputResolution", &outputResolutionName, 6, "Unknown"},
        {"outputResolution", &outputResolutionName, 257, "1920x1080"},
        {"effectShape", &effectShapeName, 1, "Sine"},
        {"effectShape", &effectShapeName, 6, "Ramp Down"},
        {"effectShape", &effectShapeName, 7, "Unknown"},
        {"elementShape", &elementShapeName, 1, "Round"},
        {"elementShape", &elementShapeName, 2, "Unknown"},
        {"channelKind", &channelKindName, 8, "DALI"},
        {"channelKind", &channelKindName, -3, "Unknown"},
        {"offsetStyle", &offsetStyleName, 4, "Chaser-Once"},
        {"offsetStyle", &offsetStyleName, 5, "Unknown"},
        {"skewType2D", &skewType2DName, 4, "Radial Wipe (CW)"},
        {"skewType2D", &skewType2DName, 7, "Radial Wipe (CCW)"},
        {"skewType2D", &skewType2DName, 8, "Unknown"},
        {"skewDirection", &skewDirectionName, 4, "Shuffled"},
        {"skewDirection", &skewDirectionName, 5, "Unknown"},
        {"skewType", &skewTypeName, 6, "Multispeed"},
        {"skewType", &skewTypeName, -2147483647 - 1, "Unknown"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.function << " " << c.number);
        EXPECT_EQ(c.name(c.number), QString::fromUtf8(c.text));
    }
}

TEST(ProgrammingNames, ContentTargetColours)
{
    EXPECT_EQ(contentTargetColour(0), 0xFF0000FFu);
    EXPECT_EQ(contentTargetColour(2), 0xFF00C641u);
    EXPECT_EQ(contentTargetColour(7), 0xFF8B5600u);
    EXPECT_EQ(contentTargetColour(253), 0xFF404040u);
    EXPECT_TRUE(contentTargetOutlineDashed(253));
    EXPECT_FALSE(contentTargetOutlineDashed(0));
    for (int number : {-1, 8, 252, 254, 255, 256 + 253})
        EXPECT_EQ(contentTargetColour(number), 0u) << number;
}

TEST(ProgrammingNames, ColourChannelRankIgnoresCase)
{
    EXPECT_EQ(colourChannelRank(QStringLiteral("red")), 0);
    EXPECT_EQ(colourChannelRank(QStringLiteral("RED")), 0);
    EXPECT_EQ(colourChannelRank(QStringLiteral("Green")), 1);
    EXPECT_EQ(colourChannelRank(QStringLiteral("blue")), 2);
    EXPECT_EQ(colourChannelRank(QStringLiteral("aMbEr")), 3);
    EXPECT_EQ(colourChannelRank(QStringLiteral("white")), 4);
    EXPECT_EQ(colourChannelRank(QStringLiteral("cyan")), 5);
    EXPECT_EQ(colourChannelRank(QString()), 5);
    EXPECT_EQ(colourChannelRank(QStringLiteral("reddish")), 5);
}
