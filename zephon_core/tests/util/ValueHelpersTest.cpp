#include "zephon_core/util/ValueHelpers.h"

#include <gtest/gtest.h>

TEST(ValueHelpers, ExtractWhite)
{
    const struct {
        const char *name;
        quint8 in[3];
        bool subtract;
        quint8 white;
        quint8 out[3];
    } rows[] = {
        {"subtracts the smallest channel", {200, 120, 180}, true, 120, {80, 0, 60}},
        {"without subtract the colour stays", {200, 120, 180}, false, 120, {200, 120, 180}},
        {"no white, nothing changes", {0, 50, 50}, true, 0, {0, 50, 50}},
        {"full white becomes black", {255, 255, 255}, true, 255, {0, 0, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        quint8 r = row.in[0], g = row.in[1], b = row.in[2];
        quint8 white = 99;
        extractWhite(r, g, b, white, row.subtract);
        EXPECT_EQ(white, row.white);
        EXPECT_EQ(r, row.out[0]);
        EXPECT_EQ(g, row.out[1]);
        EXPECT_EQ(b, row.out[2]);
    }
}

TEST(ValueHelpers, SerialParityNames)
{
    EXPECT_EQ(serialParityName(0), QStringLiteral("None"));
    EXPECT_EQ(serialParityName(1), QStringLiteral("Odd"));
    EXPECT_EQ(serialParityName(2), QStringLiteral("Even"));
    EXPECT_TRUE(serialParityName(3).isEmpty());
    EXPECT_TRUE(serialParityName(-1).isEmpty());
}

TEST(ValueHelpers, ReportedValueEqualityComparesEveryField)
{
    const ReportedValue base{{1, 2, 3}, 0x1234, 0xABCD};
    EXPECT_TRUE(reportedValueEquals(base, base));

    ReportedValue other = base;
    other.bytes[2] = 4;
    EXPECT_FALSE(reportedValueEquals(base, other));
    other = base;
    other.first = 0x1235;
    EXPECT_FALSE(reportedValueEquals(base, other));
    other = base;
    other.second = 0;
    EXPECT_FALSE(reportedValueEquals(base, other));
}
