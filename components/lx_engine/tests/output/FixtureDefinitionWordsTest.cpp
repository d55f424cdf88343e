// The numbers, bits, names and line forms that the definition vocabulary
// gives its words (the tables' own look-ups are tested beside Function).

#include "components/lx_engine/output/FixtureDefinitionWords.h"
#include "components/lx_engine/output/ParamRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace FixtureDefinitionWords;

TEST(FixtureDefinitionWords, KeywordNumbersNameTheirWords)
{
    const struct
    {
        int keyword;
        const char *word;
    } rows[] = {
        {kKeywordComment, "//"},        {kKeywordVersion, "version"},       {kKeywordCountWord, "count"},
        {kKeywordManufacturerId, "manuid"}, {kKeywordRdmKey, "rdmkey"},     {kKeywordStandard, "standard"},
        {kKeywordDimmerCurve, "dimmercurve"}, {kKeywordPatchMap, "patchmap"}, {kKeywordWhiteMode, "white_mode"},
        {kKeywordHueWhite, "huewhite"}, {kKeywordYoke, "yoke"},             {kKeywordPatchDirection, "patchdirection"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(keywordText(row.keyword), QString::fromLatin1(row.word));
    }
    // A keyword written with a capital is no keyword: the reader rejects the line.
    EXPECT_EQ(keywordIndex(QStringLiteral("Version")), -1);
    EXPECT_EQ(unrecognisedKeywordMessage(12), QStringLiteral("Unrecognised keyword at line 12"));
}

// The text look-ups the definition writer needs invert the word look-ups
// over the whole table and give an empty text outside it.
TEST(FixtureDefinitionWords, WordTablesReadBothWays)
{
    const struct
    {
        const char *table;
        std::function<int(const QString &)> index;
        std::function<QString(int)> text;
        int count;
    } rows[] = {
        {"dimmer curve", dimmerCurveIndex, dimmerCurveText, kDimmerCurveCount},
        {"model class", modelClassIndex, modelClassText, kModelClassCount},
        {"parameter type", parameterTypeIndex, parameterTypeText, kParameterTypeCount},
        {"crossfade", crossfadeIndex, crossfadeText, kCrossfadeCount},
        {"patch group", patchGroupIndex, patchGroupText, kPatchGroupCount},
        {"range modifier", rangeModifierIndex, rangeModifierText, kRangeModifierCount},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.table);
        for (int i = 0; i < row.count; ++i)
            EXPECT_EQ(row.index(row.text(i)), i) << i;
        EXPECT_EQ(row.index(QStringLiteral("nonsense")), row.count);
        for (int bad : {-1, row.count, INT_MIN, INT_MAX})
            EXPECT_TRUE(row.text(bad).isEmpty()) << bad;
    }
    EXPECT_EQ(modelClassIndex(QStringLiteral("wash")), 6);
    EXPECT_EQ(modelClassText(11), QStringLiteral("rkavel"));
    EXPECT_EQ(dimmerCurveText(7), QStringLiteral("squarelaw"));
    EXPECT_EQ(parameterTypeText(2), QStringLiteral("ltp16bit"));
}

TEST(FixtureDefinitionWords, WordsAsModelValues)
{
    EXPECT_EQ(crossfadeValue(crossfadeIndex(QStringLiteral("linear"))), 1);
    EXPECT_EQ(crossfadeValue(crossfadeIndex(QStringLiteral("snap"))), 2);
    EXPECT_EQ(crossfadeValue(crossfadeIndex(QStringLiteral("Snap"))), 0);

    EXPECT_EQ(rangeModifierFlag(rangeModifierIndex(QStringLiteral("%"))), ParamRange::kFlagPercentage);
    EXPECT_EQ(rangeModifierFlag(rangeModifierIndex(QStringLiteral("CENTRE"))), ParamRange::kFlagCentre);
    EXPECT_EQ(rangeModifierFlag(rangeModifierIndex(QStringLiteral("WRAP"))), ParamRange::kFlagWrap);
    EXPECT_EQ(rangeModifierFlag(rangeModifierIndex(QStringLiteral("centre"))), 0);
    EXPECT_EQ(rangeModifierFlag(-1), 0);

    EXPECT_EQ(patchGroupIndex(QStringLiteral("intensity")), 0);
    EXPECT_EQ(patchGroupIndex(QStringLiteral("fixture")), 1);
    EXPECT_EQ(patchGroupIndex(QStringLiteral("Fixture")), kPatchGroupCount);
    EXPECT_EQ(patchGroupDisplayName(0), QStringLiteral("Intensity"));
    EXPECT_EQ(patchGroupDisplayName(1), QStringLiteral("Fixture"));
    EXPECT_TRUE(patchGroupDisplayName(2).isEmpty());
}

TEST(FixtureDefinitionWords, RangeModeBitsOfARangeName)
{
    const struct
    {
        const char *name;
        quint16 bits;
    } rows[] = {
        {"", 0},
        {"spin> fast", 1u << 2},
        {"snapshot", 1u << 1},                          // inside a longer word
        {"Snap", 0},                                    // case-sensitive
        {"continuous scan", 1u << 0 | 1u << 10},
        {"spin<>", 1u << 3 | 1u << 8},                  // words may overlap
        {"<<>>", 1u << 6 | 1u << 7 | 1u << 8},
        {"index spin= shake", 1u << 4 | 1u << 5 | 1u << 9},
        {"open", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rangeModeBits(QString::fromLatin1(row.name)), row.bits);
    }
}

TEST(FixtureDefinitionWords, FunctionKindsAndTableLines)
{
    const struct
    {
        const char *letter;
        quint8 bit;
        const char *name;
    } kinds[] = {
        {"i", 1, "Intensity"},    {"p", 2, "Position"}, {"c", 4, "Colour"},   {"b", 8, "Beam Image"},
        {"s", 16, "Beam Shape"},  {"m", 32, "Media"},   {"l", 64, "Control"}, {"a", 128, "Calculated"},
    };
    for (const auto &row : kinds) {
        SCOPED_TRACE(row.letter);
        EXPECT_EQ(functionKindBit(QString::fromLatin1(row.letter)), row.bit);
        EXPECT_EQ(functionKindName(row.bit), QString::fromLatin1(row.name));
    }
    for (const char *other : {"", "I", "x", "ipcbsmla", "ip"})
        EXPECT_EQ(functionKindBit(QString::fromLatin1(other)), 0) << other;
    for (quint32 other : {0u, 3u, 256u, 0xFFFFFFFFu})
        EXPECT_TRUE(functionKindName(other).isEmpty()) << other;

    EXPECT_EQ(functionLinePattern(), QStringLiteral("^\\s*(.+?)\\s*=\\s*([ipcbsmla])\\s*$"));

    const struct
    {
        const char *line;
        bool matches;
        const char *name;
        quint8 bit;
    } lines[] = {
        {"Pan = p", true, "Pan", 2},
        {"  Gobo 2  =  b  ", true, "Gobo 2", 8},
        {"Warm White=a\r", true, "Warm White", 128},
        {"A = B = c", true, "A = B", 4},
        {"Pan = x", false, "", 0},
        {"Pan = pc", false, "", 0},
        {"Pan = P", false, "", 0},
        {"= p", false, "", 0},
        {"Pan p", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto &row : lines) {
        SCOPED_TRACE(row.line);
        const auto parsed = parseFunctionLine(QString::fromLatin1(row.line));
        ASSERT_EQ(parsed.has_value(), row.matches);
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->name, QString::fromLatin1(row.name));
        EXPECT_EQ(parsed->kindBit, row.bit);
    }
}
