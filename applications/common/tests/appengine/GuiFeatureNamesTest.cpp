#include "applications/common/appengine/GuiFeatureNames.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <gtest/gtest.h>

TEST(GuiFeatureNames, NamesByNumber)
{
    EXPECT_EQ(guiFeatureName(32, 0), QStringLiteral("Timeline audio"));
    EXPECT_EQ(guiFeatureName(34, 0), QStringLiteral("Tridonic custom DALI commands"));
    EXPECT_EQ(guiFeatureName(37, 0), QStringLiteral("Remote Site integration"));
    EXPECT_EQ(guiFeatureName(49, 0), QStringLiteral("WUK D4"));
    EXPECT_EQ(guiFeatureName(35, 0), QStringLiteral("Additional %1 targets").arg(deviceTypeShortName(5, 0)));
    EXPECT_EQ(guiFeatureName(26, 1), deviceTypeShortName(5, 1));
    for (const int unknown : {-1, 38, 39, 52, 1000})
        EXPECT_EQ(guiFeatureName(unknown, 0), QStringLiteral("Unknown")) << unknown;
}
