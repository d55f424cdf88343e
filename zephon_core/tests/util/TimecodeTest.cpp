#include "zephon_core/util/Timecode.h"

#include <gtest/gtest.h>

TEST(Timecode, TextFromMillisecondsInEachFormat)
{
    const struct { const char *name; int ms; unsigned format; const char *text; } rows[] = {
        {"zero, film", 0, Film24, "00:00:00.00"},
        {"zero, unknown format", 0, 9, "00:00:00.00"},
        {"999 ms at 25 fps carries into the second", 999, EBU25, "00:00:01.00"},
        {"one started frame counts at 30 fps", 1001, NTSC30, "00:00:01.01"},
        {"hours, minutes, seconds at 24 fps", 3'723'500, Film24, "01:02:03.12"},
        {"last frame of a second at 24 fps", 958, Film24, "00:00:00.23"},
        {"959 ms at 24 fps rounds up to the next second", 959, Film24, "00:00:01.00"},
        {"half a second at 25 fps", 500, EBU25, "00:00:00.13"},
        {"SMPTE30 counts 30 frames", 40, SMPTE30, "00:00:00.02"},
        {"NTSC30 last frame", 966, NTSC30, "00:00:00.29"},
        {"format 7 counts 30 frames", 999, 7, "00:00:01.00"},
        {"one day", 86'400'000, EBU25, "24:00:00.00"},
        {"hours wrap at 256", 256 * 3'600'000 + 61'000, EBU25, "00:01:01.00"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(timecodeText(row.ms, row.format), QString::fromLatin1(row.text));
    }
}

TEST(Timecode, ValueFieldsAndTextUseSixFrameBits)
{
    const TimecodeValue value = timecodeFromMilliseconds(3'723'500, Film24);
    EXPECT_EQ(value, (TimecodeValue{1, 2, 3, 12}));

    // The top two bits of the frames byte are not part of the frame number.
    TimecodeValue flagged{23, 59, 59, 0xC0 | 29};
    EXPECT_EQ(timecodeText(flagged), QStringLiteral("23:59:59.29"));

    clearTimecode(flagged);
    EXPECT_EQ(flagged, TimecodeValue{});
    EXPECT_EQ(timecodeText(flagged), QStringLiteral("00:00:00.00"));
}

TEST(Timecode, FormatNamesAndFrameRates)
{
    const struct { unsigned format; const char *name; int fps; } rows[] = {
        {Film24, "Film24", 24}, {EBU25, "EBU25", 25}, {NTSC30, "NTSC30", 30},
        {SMPTE30, "SMPTE30", 30}, {4, "Unknown", 30}, {7, "Unknown", 0},
        {0xFFFFFFFFu, "Unknown", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.format);
        EXPECT_EQ(timecodeFormatName(row.format), QString::fromLatin1(row.name));
        EXPECT_EQ(timecodeFormatFrameRate(row.format), row.fps);
    }
}

TEST(Timecode, NegativeTimeIsMidnight)
{
    EXPECT_EQ(timecodeFromMilliseconds(-1, EBU25), TimecodeValue{});
    EXPECT_EQ(timecodeText(std::numeric_limits<int>::min(), Film24), QStringLiteral("00:00:00.00"));
}
