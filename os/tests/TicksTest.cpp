#include "os/Ticks.h"

#include <gtest/gtest.h>

namespace {

// Spins until the tick count has moved on by `milliseconds`; bounded so a
// stopped clock fails the test instead of hanging it.
bool waitForTicks(quint64 milliseconds)
{
    const quint64 start = tickCount();
    for (long spins = 0; spins < 2000000000L; ++spins) {
        if (tickCount() >= start + milliseconds)
            return true;
    }
    return false;
}

} // namespace

TEST(Ticks, MillisecondsSinceStartFollowsTickCountFromAFixedOrigin)
{
    const quint64 before = tickCount();
    const quint64 first = millisecondsSinceStart();
    const quint64 origin = tickCount() - first;
    // The origin is a tick value already passed, taken once.
    EXPECT_LE(origin, tickCount());

    ASSERT_TRUE(waitForTicks(3));
    const quint64 later = millisecondsSinceStart();
    const quint64 now = tickCount();
    EXPECT_GT(later, first);
    // Same origin as before: the first value is not taken again.
    EXPECT_GE(now - later, origin);
    EXPECT_LE(now - later, origin + (now - before));
}

TEST(Ticks, MicrosecondCounterRunsWithTheTickCount)
{
    const quint64 start = microsecondCounter();
    ASSERT_NE(start, 0u);
    ASSERT_TRUE(waitForTicks(3));
    EXPECT_GE(microsecondCounter(), start + 1000);
}
