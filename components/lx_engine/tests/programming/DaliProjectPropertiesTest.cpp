#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/programming/DaliProjectProperties.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include <QtCore/QTemporaryDir>

namespace {

DaliProjectProperties someProperties()
{
    DaliProjectProperties properties;
    DaliTestSettings settings;
    settings.testsEnabled = true;
    settings.functionTestSchedule.setTime(2, 0);
    settings.functionTestSchedule.setWeekly(DaliTestSchedule::weekly(0x22));
    settings.durationTestSchedule.setTime(3, 30);
    settings.durationTestSchedule.setYearly(DaliTestSchedule::yearlyByWeek(0x0040, 2, 1));
    properties.setSettings(settings);
    return properties;
}

} // namespace

TEST(DaliProjectProperties, DefaultsAreTestsOffWithDefaultSchedules)
{
    const auto made = Archive::makeObject(DaliProjectProperties::kTypeCode);
    const auto *properties = dynamic_cast<const DaliProjectProperties *>(made.get());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->typeId(), 181);
    EXPECT_EQ(properties->settings(), DaliTestSettings());
    EXPECT_FALSE(properties->settings().testsEnabled);
    EXPECT_EQ(properties->testSchedule(0), DaliTestSchedule());
    EXPECT_EQ(properties->testSchedule(1), DaliTestSchedule());
}

TEST(DaliProjectProperties, TestScheduleIndicesBeyondOneAreIgnored)
{
    DaliProjectProperties properties = someProperties();
    DaliTestSchedule daily;
    daily.setDaily(9);
    EXPECT_FALSE(properties.setTestSchedule(2, daily));
    EXPECT_EQ(properties.settings(), someProperties().settings());
    EXPECT_TRUE(properties.setTestSchedule(0, daily));
    EXPECT_EQ(properties.testSchedule(0), daily);
    EXPECT_EQ(properties.testSchedule(1), someProperties().testSchedule(1));
}

TEST(DaliProjectProperties, RoundTripsBinaryTextAndClone)
{
    DaliProjectProperties properties = someProperties();
    properties.setObjectId(9);

    const QByteArray bytes = ArchiveRoundTrip::store(properties);
    EXPECT_EQ(bytes.toHex(' ').toStdString(), "00 b5 00 ce 01 00 "
                                              "00 bc 02 00 01 01 22 "
                                              "00 bc 03 1e 03 01 00 40 01 02 01");
    const auto binary = ArchiveRoundTrip::restore(bytes);
    EXPECT_EQ(dynamic_cast<const DaliProjectProperties &>(*binary).settings(), properties.settings());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dali.txt"));
    ArchiveRoundTrip::storeText(properties, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(dynamic_cast<const DaliProjectProperties &>(*text).settings(), properties.settings());

    const auto copy = properties.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(dynamic_cast<const DaliProjectProperties &>(*copy).settings(), properties.settings());
}

// The stored form has no version gate: the oldest and the current versions
// read the same layout.
TEST(DaliProjectProperties, EveryVersionReadsTheSameForm)
{
    for (const quint16 version : {quint16(1), quint16(603), quint16(604), quint16(780)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(DaliProjectProperties::kTypeCode).with([](OutStream &out) {
            Archive::writeValue(out, someProperties().settings());
        });
        old.end(DaliProjectProperties::kTypeCode);
        const auto loaded = old.loadObjectAs<DaliProjectProperties>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->settings(), someProperties().settings());
    }
}
