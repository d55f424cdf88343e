#include "zephon_core/util/DurationText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DurationText, FormatDuration)
{
    const struct
    {
        const char *name;
        qint32 ms;
        int n;
        bool frameMode;
        bool compact;
        const char *expected;
    } cases[] = {
        {"full, tenths", 3'723'456, 1, false, false, "01:02:03.4"},
        {"full, hundredths", 3'723'456, 2, false, false, "01:02:03.45"},
        {"full, thousandths", 3'723'456, 3, false, false, "01:02:03.456"},
        {"full, no fraction", 3'723'456, 0, false, false, "01:02:03"},
        {"unknown digit count writes no fraction", 3'723'456, 4, false, false, "01:02:03"},
        {"compact with hours", 3'723'456, 0, false, true, "1:02:03"},
        {"compact minutes", 65'000, 0, false, true, "1:05"},
        {"compact seconds only", 5'000, 0, false, true, "5"},
        {"compact zero", 0, 0, false, true, "0"},
        {"compact hours pad minutes", 3'605'000, 0, false, true, "1:00:05"},
        {"full zero", 0, 0, false, false, "00:00:00"},
        {"fraction padded", 1'005, 3, false, false, "00:00:01.005"},
        {"hours beyond a day", 90'000'000, 0, false, false, "25:00:00"},
        {"frames at 25", 1'480, 25, true, false, "00:00:01.12"},
        {"frames rounded", 1'020, 25, true, true, "1.01"},
        {"frames at 30 two digits", 40, 30, true, true, "0.01"},
        {"largest count", std::numeric_limits<qint32>::max(), 3, false, false, "596:31:23.647"},
        {"negative", -65'000, 0, false, true, "-1:05"},
        {"most negative", std::numeric_limits<qint32>::min(), 3, false, false, "-596:31:23.648"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatDuration(c.ms, c.n, c.frameMode, c.compact), QString::fromUtf8(c.expected));
    }
}

TEST(DurationText, FormatDurationUnits)
{
    const struct
    {
        const char *name;
        qint64 ms;
        int precision;
        const char *expected;
    } cases[] = {
        {"all units", 93'784'500, 2, "1d 2h 3m 4.5s"},
        {"whole minute", 60'000, 2, "1m"},
        {"zero", 0, 2, ""},
        {"rounds to zero", 499, 0, ""},
        {"rounds up to a second", 999, 0, "1s"},
        {"inner zero digit kept", 1'050, 2, "1.05s"},
        {"trailing zeros dropped", 1'500, 3, "1.5s"},
        {"all three digits", 1'234, 3, "1.234s"},
        {"cut to tenths", 1'234, 1, "1.2s"},
        {"rounded to tenths", 1'250, 1, "1.3s"},
        {"fraction only", 5, 3, "0.005s"},
        {"rounding carries into minutes", 59'999, 2, "1m"},
        {"hour and seconds, no minutes", 3'601'000, 0, "1h 1s"},
        {"precision clamped high", 1'234, 9, "1.234s"},
        {"precision clamped low", 1'234, -1, "1s"},
        {"negative", -61'000, 0, "-1m 1s"},
        {"negative rounding to zero", -1, 0, ""},
        {"largest count", std::numeric_limits<qint64>::max(), 0, "106751991167d 7h 12m 55s"},
        {"most negative", std::numeric_limits<qint64>::min(), 0, "-106751991167d 7h 12m 55s"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatDurationUnits(c.ms, c.precision), QString::fromUtf8(c.expected));
    }
}

} // namespace
