#include "applications/lanterix/widgets/LocationLibrary.h"

#include <gtest/gtest.h>

TEST(LocationLibrary, EuropeanSummerTimeByRegionName)
{
    const auto eu = LocationLibrary::daylightSavingRules(QStringLiteral("EU"));
    ASSERT_TRUE(eu.has_value());
    // Last Sunday of March and of October, 01:00 UTC.
    EXPECT_EQ(eu->start, (DstRule{3, 0, 0, DstRule::Utc, 60}));
    EXPECT_EQ(eu->end, (DstRule{10, 0, 0, DstRule::Utc, 60}));

    EXPECT_FALSE(LocationLibrary::daylightSavingRules(QStringLiteral("eu")).has_value());
    EXPECT_FALSE(LocationLibrary::daylightSavingRules(QString()).has_value());

    EXPECT_EQ(LocationLibrary::unsetCoordinate().hemisphere, 255);
}
