#include "zephon_core/util/BitVectorHelpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

BitVector bitsOf(std::size_t count, std::initializer_list<std::size_t> set)
{
    BitVector bits(count);
    for (std::size_t bit : set)
        bits.set(bit);
    return bits;
}

} // namespace

TEST(BitVectorHelpers, MakeBitsetSetsOnlyABitInRange)
{
    EXPECT_EQ(makeBitset(10, 3), bitsOf(10, {3}));
    EXPECT_EQ(makeBitset(40, 39), bitsOf(40, {39}));
    EXPECT_EQ(makeBitset(10, kNoBit), BitVector(10));
    EXPECT_EQ(makeBitset(10, 10), BitVector(10)); // out of range: no bit
    EXPECT_EQ(makeBitset(0, 0).size(), 0u);
    EXPECT_EQ(makeBitset(10).count(), 0u);
}

TEST(BitVectorHelpers, SetBitGrowsOnlyWhenAllowed)
{
    BitVector bits = bitsOf(10, {2});
    EXPECT_FALSE(setBitGrowing(bits, 40, false));
    EXPECT_EQ(bits, bitsOf(10, {2}));
    EXPECT_FALSE(setBitGrowing(bits, 10, false)); // one past the end is beyond the set

    EXPECT_TRUE(setBitGrowing(bits, 9, false));
    EXPECT_TRUE(setBitGrowing(bits, 40, true));
    EXPECT_EQ(bits, bitsOf(41, {2, 9, 40}));

    BitVector empty;
    EXPECT_TRUE(setBitGrowing(empty, 0, true));
    EXPECT_EQ(empty, bitsOf(1, {0}));
}

TEST(BitVectorHelpers, ResetBitChecksTheRange)
{
    BitVector bits = bitsOf(33, {0, 32});
    EXPECT_TRUE(resetBit(bits, 32));
    EXPECT_TRUE(resetBit(bits, 5)); // already clear: still in range
    EXPECT_FALSE(resetBit(bits, 33));
    EXPECT_EQ(bits, bitsOf(33, {0}));
}

TEST(BitVectorHelpers, ForEachBitRunVisitsMaximalRunsInOrder)
{
    using Runs = std::vector<std::pair<std::size_t, std::size_t>>;
    const struct
    {
        const char *name;
        BitVector bits;
        Runs runs;
    } cases[] = {
        {"none set", BitVector(64), {}},
        {"empty set", BitVector(), {}},
        {"runs and singles", bitsOf(11, {0, 1, 2, 5, 9, 10}), {{0, 2}, {5, 5}, {9, 10}}},
        {"run across a block edge", bitsOf(70, {30, 31, 32, 33, 69}), {{30, 33}, {69, 69}}},
        {"every bit", ~BitVector(65), {{0, 64}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Runs runs;
        forEachBitRun(c.bits, [&](std::size_t first, std::size_t last) { runs.emplace_back(first, last); });
        EXPECT_EQ(runs, c.runs);
    }
}
