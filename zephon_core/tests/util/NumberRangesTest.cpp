#include "zephon_core/util/NumberRanges.h"

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const NumberRange &range, std::ostream *os)
{
    *os << '(' << range.first << ", " << range.last << ')';
}

TEST(NumberRanges, ParsesTextIntoRangesAndStopsAtTheFirstBadPart)
{
    const struct
    {
        const char *text;
        bool ok;
        NumberRangeList ranges;
    } cases[] = {
        {"", true, {}},
        {"5", true, {{5, 5}}},
        {"1-3, 5, 7-9", true, {{1, 3}, {5, 5}, {7, 9}}},
        {"3-1", true, {{1, 3}}},                         // reversed ends are ordered
        {",,7,,", true, {{7, 7}}},                       // empty parts skipped
        {"0-65535", true, {{0, 65535}}},
        {"9, 2, 9", true, {{9, 9}, {2, 2}, {9, 9}}},     // kept in reading order
        {"4, 1-2-3, 6", false, {{4, 4}}},                // three numbers in one range
        {"4, -5", false, {{4, 4}}},                      // a range needs two ends
        {"4, 5-", false, {{4, 4}}},
        {"4, x", false, {{4, 4}}},
        {"4, a-5", false, {{4, 4}}},
        {"4, 70000", false, {{4, 4}}},                   // above 65535
        {"1-65536", false, {}},
        {"4, 2 3", false, {{4, 4}}},                     // inner space is no separator
        {"1-3, 0x10", false, {{1, 3}}},                  // decimal only
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        bool ok = !c.ok;
        EXPECT_EQ(parseRanges(QString::fromLatin1(c.text), &ok), c.ranges);
        EXPECT_EQ(ok, c.ok);
    }
    // The flag is optional.
    EXPECT_EQ(parseRanges(QStringLiteral("2-4, x"), nullptr), (NumberRangeList{{2, 4}}));
}

TEST(NumberRanges, FormatsRunsAndSingleNumbers)
{
    const struct
    {
        std::set<quint16> numbers;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{0}, "0"},
        {{4, 5}, "4-5"},
        {{1, 3}, "1, 3"},
        {{1, 2, 3, 5, 7, 8, 9}, "1-3, 5, 7-9"},
        {{2, 4, 5, 6}, "2, 4-6"},
        {{65534, 65535}, "65534-65535"},
        {{0, 65535}, "0, 65535"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatRanges(c.numbers), QString::fromLatin1(c.text));
    }
}

TEST(NumberRanges, ExpandCollapsesOverlapsAndRoundTripsThroughText)
{
    const std::set<quint16> numbers = expandRanges({{7, 9}, {1, 3}, {2, 2}, {65533, 65535}, {5, 5}});
    EXPECT_EQ(numbers, (std::set<quint16>{1, 2, 3, 5, 7, 8, 9, 65533, 65534, 65535}));

    const QString text = formatRanges(numbers);
    EXPECT_EQ(text, QStringLiteral("1-3, 5, 7-9, 65533-65535"));
    bool ok = false;
    EXPECT_EQ(expandRanges(parseRanges(text, &ok)), numbers);
    EXPECT_TRUE(ok);
}
