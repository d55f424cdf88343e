#include "components/lx_engine/programming/TanselProjectInitialiser.h"

#include <gtest/gtest.h>

TEST(TanselProjectInitialiser, StartsWithItsOwnFolderUuidAndNoSite)
{
    const TanselProjectInitialiser first;
    const TanselProjectInitialiser second;
    EXPECT_FALSE(first.uuid.isNull());
    EXPECT_NE(first.uuid, second.uuid) << "each new project gets its own working folder";

    EXPECT_TRUE(first.projectName.isEmpty() && first.author.isEmpty() && first.notes.isEmpty());
    EXPECT_FALSE(first.location.isLocationSet());
    EXPECT_EQ(first.location.latitude.hemisphere, 255);
    EXPECT_EQ(first.location.longitude.hemisphere, 255);
    EXPECT_EQ(first.location.timeOffset, 0);
    EXPECT_TRUE(first.location.regionName.isEmpty());
    EXPECT_EQ(first.location.daylightSavingStart, DstRule());
    EXPECT_EQ(first.location.daylightSavingEnd, DstRule());
    EXPECT_FALSE(first.location.daylightSaving);
    EXPECT_EQ(first.reservedValue, 2);

    // Held through the framework's carrier, the copy keeps its UUID.
    const std::unique_ptr<ArchiveProjectInitialiser> held = std::make_unique<TanselProjectInitialiser>(first);
    EXPECT_EQ(held->uuid, first.uuid);
}
