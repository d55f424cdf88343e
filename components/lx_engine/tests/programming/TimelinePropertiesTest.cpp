// The timeline properties record: defaults, current bytes, round trips, the
// flag-pole gate and the timecode-format clamp.

#include "components/lx_engine/programming/TimelineProperties.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

TEST(TimelineProperties, DefaultWritesOpaqueWhiteNoLengthNoTimecode)
{
    const TimelineProperties defaults;
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { Archive::writeValue(out, defaults); });
    EXPECT_EQ(current.content().toHex(), QByteArray("0066"       // TimelineProperties
                                                    "ffffffff"   // background colour
                                                    "00000000"   // length
                                                    "0004"       // timecode format: none
                                                    "00"));      // flag poles hidden
}

TEST(TimelineProperties, RoundTripsInBinaryAndText)
{
    TimelineProperties properties;
    properties.backgroundColour = 0x80112233;
    properties.flagPolesVisible = true;
    properties.length = -5; // a negative length is kept as it is
    properties.timecodeFormat = 2;

    const auto write = [](OutStream &out, const TimelineProperties &p) { writeTimelineProperties(out, p); };
    const auto read = [](InStream &in, TimelineProperties &p) { readTimelineProperties(in, p); };
    EXPECT_EQ(RecordFormRoundTrip::binary<TimelineProperties>(properties, write, read), properties);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(properties), properties);
}

TEST(TimelineProperties, ReadsOlderFormsAndClampsTheTimecodeFormat)
{
    const struct
    {
        quint16 version;
        quint16 storedFormat;
        bool heldBefore; // the flag the record held before the load
        quint16 format;
        bool flagPoles;
    } rows[] = {
        {585, 3, false, 3, false}, // no flag stored: stays as it was
        {585, 3, true, 3, true},
        {586, 3, false, 3, true},  // flag stored (true below)
        {586, 4, false, 4, true},
        {586, 5, false, 4, true},  // "the selection differs" is never loaded
        {586, 7, false, 4, true},
        {586, 0xFFFF, false, 4, true},
        {Archive::kCurrentFormatVersion, 0, false, 0, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("version %1, format %2").arg(row.version).arg(row.storedFormat).toStdString());
        LegacyStreamBuilder old(row.version);
        old << quint32(0xFF000000) << qint32(-300000) << row.storedFormat;
        if (row.version >= 586)
            old << true;
        TimelineProperties loaded;
        loaded.flagPolesVisible = row.heldBefore;
        old.read([&](InStream &in) { readTimelineProperties(in, loaded); });
        EXPECT_EQ(loaded.backgroundColour, 0xFF000000u);
        EXPECT_EQ(loaded.length, -300000);
        EXPECT_EQ(loaded.timecodeFormat, row.format);
        EXPECT_EQ(loaded.flagPolesVisible, row.flagPoles);
    }
}
