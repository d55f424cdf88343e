#include "zephon_core/util/LocalTime.h"

#include "zephon_core/util/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

// The test main pins TZ=Europe/London: GMT in winter, BST (UTC+1) from the last
// Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC.
TEST(LocalTime, DaylightSavingFollowsTheTimeZone)
{
    const struct { const char *name; qint64 utcSeconds; bool dst; } rows[] = {
        {"mid-January 2024", 1'705'320'000, false},
        {"mid-July 2024", 1'721'044'800, true},
        {"one second before the 2024 spring change", 1'711'846'799, false},
        {"at the 2024 spring change", 1'711'846'800, true},
        {"one second before the 2024 autumn change", 1'729'990'799, true},
        {"at the 2024 autumn change", 1'729'990'800, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(isDaylightSavingTime(row.utcSeconds), row.dst);
    }
}

TEST(LocalTime, CurrentLocalDateTimeMatchesTheClock)
{
    // The clock is read on both sides, so a second boundary between the reads
    // cannot fail the test.
    const std::time_t before = std::time(nullptr);
    DateTime now;
    currentLocalDateTime(now);
    const bool dstNow = isDaylightSavingTimeNow();
    const std::time_t after = std::time(nullptr);

    ASSERT_TRUE(now.isValid());
    EXPECT_TRUE(now == DateTime::fromTime(before) || now == DateTime::fromTime(after));
    EXPECT_TRUE(dstNow == isDaylightSavingTime(qint64(before))
                || dstNow == isDaylightSavingTime(qint64(after)));
}
