#include "components/lx_engine/script/LunarEventCache.h"

#include <gtest/gtest.h>

TEST(LunarEventCache, EveryEntryIsUnsetAndOutsideIndicesAreSafe)
{
    const LunarEventCache::PackedDateTime unset{255, 255, 255, 7, 255, 255, 255};
    EXPECT_EQ(LunarEventCache::unsetEntry(), unset);
    for (int row = -1; row <= LunarEventCache::kRows; ++row) {
        for (int column = -1; column <= LunarEventCache::kColumns + 1; ++column)
            EXPECT_EQ(LunarEventCache::entry(row, column), unset) << row << "," << column;
    }
}
