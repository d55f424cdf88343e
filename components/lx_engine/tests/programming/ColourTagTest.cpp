#include "components/lx_engine/programming/ColourTag.h"

#include <gtest/gtest.h>

TEST(ColourTag, LegacyIndexKeepsOnlyTheDefaultTags)
{
    const struct
    {
        quint8 index;
        qint32 tag;
    } rows[] = {{0, -1}, {1, 1}, {3, 3}, {6, 6}, {7, -1}, {255, -1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.index));
        EXPECT_EQ(ColourTag::fromLegacyIndex(row.index), row.tag);
    }
}

TEST(ColourTag, DefaultsAreOpaqueAndReportAsLowerCaseHex)
{
    ASSERT_EQ(ColourTag::kDefaultColours.size(), 6u);
    for (const quint32 colour : ColourTag::kDefaultColours)
        EXPECT_EQ(colour >> 24, 0xFFu);
    EXPECT_EQ(ColourTag::kDefaultColours[0], 0xFFE18383u); // tag 1: 225, 131, 131
    EXPECT_EQ(ColourTag::hexText(ColourTag::kDefaultColours[3]), QStringLiteral("#80ca80"));
    EXPECT_EQ(ColourTag::hexText(0x00000A0Bu), QStringLiteral("#000a0b")) << "alpha left out, zeros kept";
}
