// The DALI gear settings of a fixture: the report and command texts, the
// current stored form (golden bytes, binary and text round trip) and the
// older forms at both edges of every version gate.

#include "components/lx_engine/output/DaliFixtureProperties.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveValueTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

DaliFixtureProperties sample()
{
    DaliFixtureProperties p;
    p.minimumLevel = 10;
    p.maximumLevel = 200;
    p.powerOnLevel = 254;
    p.failureLevel = 0;
    p.fadeTime = 15;
    p.fadeRate = 3;
    p.prolongTime = 9;
    p.emergencyBallast = true;
    p.minimumColourTemperature = 2700;
    p.maximumColourTemperature = 6500;
    return p;
}

} // namespace

TEST(DaliFixtureProperties, TextsOfReportAndCommands)
{
    EXPECT_EQ(DaliFixtureProperties::reportText(DaliFixtureProperties::kMinimumLevel), QStringLiteral("Minimum Level"));
    EXPECT_EQ(DaliFixtureProperties::reportText(DaliFixtureProperties::kFailureLevel),
              QStringLiteral("Bus Failure Level"));
    EXPECT_EQ(DaliFixtureProperties::reportText(DaliFixtureProperties::kEmergencyBallast),
              QStringLiteral("Emergency Ballast"));
    EXPECT_TRUE(DaliFixtureProperties::reportText(DaliFixtureProperties::kMaximumColourTemperature).isEmpty());
    EXPECT_TRUE(DaliFixtureProperties::reportText(-1).isEmpty());
    EXPECT_TRUE(DaliFixtureProperties::reportText(DaliFixtureProperties::kFieldCount).isEmpty());

    EXPECT_EQ(DaliFixtureProperties::editCommandText(DaliFixtureProperties::kPowerOnLevel),
              QStringLiteral("Set DALI Power On Level"));
    EXPECT_EQ(DaliFixtureProperties::editCommandText(DaliFixtureProperties::kMaximumColourTemperature),
              QStringLiteral("Set DALI Maximum Colour Temperature"));
    EXPECT_TRUE(DaliFixtureProperties::editCommandText(DaliFixtureProperties::kFieldCount).isEmpty());

    const struct
    {
        int code;
        const char *text;
    } fades[] = {{0, "0.0"}, {1, "0.7"}, {7, "5.6"}, {9, "11.3"}, {13, "45.2"}, {15, "90.5"}, {16, ""}, {-1, ""}};
    for (const auto &row : fades) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(DaliFixtureProperties::fadeTimeText(row.code), QString::fromLatin1(row.text));
    }
}

TEST(DaliFixtureProperties, CurrentFormBytesAndRoundTrips)
{
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([](OutStream &out) { Archive::writeValue(out, sample()); });
    EXPECT_EQ(current.content().toHex(), QByteArray("00c7"      // element 199
                                                    "0a" "c8" "fe" "00" "0f" "03" "09" // levels, fade, prolong
                                                    "01"        // emergency ballast
                                                    "00000a8c"  // 2700 K
                                                    "00001964")); // 6500 K

    LegacyStreamBuilder again(Archive::kCurrentFormatVersion);
    again.with([](OutStream &out) { Archive::writeValue(out, sample()); });
    EXPECT_EQ(again.loadRecord<DaliFixtureProperties>(), sample());
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(sample()), sample());
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(DaliFixtureProperties()), DaliFixtureProperties());
}

TEST(DaliFixtureProperties, DefaultsAreThoseOfNewGear)
{
    const DaliFixtureProperties p;
    EXPECT_EQ(p.minimumLevel, 0);
    EXPECT_EQ(p.maximumLevel, 254);
    EXPECT_EQ(p.powerOnLevel, 1);
    EXPECT_EQ(p.failureLevel, 255);
    EXPECT_EQ(p.fadeTime, 0);
    EXPECT_EQ(p.fadeRate, 7);
    EXPECT_EQ(p.prolongTime, 0);
    EXPECT_FALSE(p.emergencyBallast);
    EXPECT_EQ(p.minimumColourTemperature, 2500u);
    EXPECT_EQ(p.maximumColourTemperature, 7000u);
}

// Each gate at both edges: the older values in front of the levels are
// skipped, and the colour temperatures keep their defaults before 681.
TEST(DaliFixtureProperties, OlderFormsAtEveryGate)
{
    enum Old { kNone, kWordAndByte, kWordAndList };
    const struct
    {
        quint16 version;
        Old old;
        bool temperatures;
    } rows[] = {
        {1, kWordAndByte, false},  {165, kWordAndByte, false}, {166, kWordAndList, false},
        {200, kWordAndList, false}, {363, kWordAndList, false}, {364, kNone, false},
        {680, kNone, false},        {681, kNone, true},         {780, kNone, true},
    };
    const DaliFixtureProperties stored = sample();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(DaliFixtureProperties::kRecordTag);
        if (row.old == kWordAndByte)
            old << quint32(0xDEADBEEF) << quint8(0x77);
        if (row.old == kWordAndList) // two pairs: 4 + 1 + 2 × 5 bytes
            old << quint32(0xDEADBEEF) << quint8(2) << quint32(1) << quint8(2) << quint32(3) << quint8(4);
        old << stored.minimumLevel << stored.maximumLevel << stored.powerOnLevel << stored.failureLevel
            << stored.fadeTime << stored.fadeRate << stored.prolongTime << stored.emergencyBallast;
        if (row.temperatures)
            old << stored.minimumColourTemperature << stored.maximumColourTemperature;
        old.end(DaliFixtureProperties::kRecordTag);

        const DaliFixtureProperties loaded = old.loadRecord<DaliFixtureProperties>();
        DaliFixtureProperties expected = stored;
        if (!row.temperatures) {
            expected.minimumColourTemperature = 2500;
            expected.maximumColourTemperature = 7000;
        }
        EXPECT_EQ(loaded, expected);
    }
}

TEST(DaliFixtureProperties, ShortRecordFailsTheLoad)
{
    QByteArray bytes = QByteArray::fromHex("00c7" "0a0b0c0d0e0f");
    const auto failure = ArchiveRoundTrip::readFailure(bytes, [](InStream &in) {
        DaliFixtureProperties p;
        Archive::readValue(in, p);
    });
    EXPECT_TRUE(failure.has_value());
}
