#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QMetaType>

#include <functional>
#include <string>
#include <vector>

using namespace Scheduling;

namespace {

QByteArray storedBytes(const RecurrenceRule &rule)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    Archive::writeValue(out, rule);
    out.setDevice(nullptr);
    return bytes;
}

RecurrenceRule fromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    RecurrenceRule rule;
    Archive::readValue(in, rule);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    in.setDevice(nullptr);
    return rule;
}

RecurrenceRule made(const std::function<void(RecurrenceRule &)> &set)
{
    RecurrenceRule rule;
    set(rule);
    return rule;
}

} // namespace

// Each type writes the type, the frequency and exactly its own payload.
TEST(SchedulingRecurrenceRule, CurrentFormPerType)
{
    struct Row
    {
        const char *name;
        RecurrenceRule rule;
        const char *hex;
    };
    const std::vector<Row> rows{
        {"once", RecurrenceRule(), "02 8c 00 00 01"},
        {"daily every 300 days", made([](auto &r) { r.setType(RecurrenceType::Daily); r.setFrequency(300); }),
         "02 8c 01 01 2c"},
        {"weekly", made([](auto &r) { r.setWeeklyDays(DayFlag::Monday | DayFlag::Friday); r.setFrequency(2); }),
         "02 8c 02 00 02 11"},
        {"monthly by day", made([](auto &r) { r.setMonthlyOnWeekDays(DayFlag::Tuesday, WeekFlag::Last); }),
         "02 8c 03 00 01 02 10"},
        {"monthly by date", made([](auto &r) { r.setDayOfMonth(31); }), "02 8c 04 00 01 1f"},
        {"yearly", made([](auto &r) { r.setType(RecurrenceType::Yearly); r.setFrequency(4); }), "02 8c 05 00 04"},
        {"yearly by date",
         made([](auto &r) { r.setYearlyOnDateOfMonths(MonthFlag::February | MonthFlag::December, 29); }),
         "02 8c 06 00 01 08 02 1d"},
        {"yearly by day", made([](auto &r) {
             r.setYearlyOnWeekDaysOfMonths(MonthFlag::March | MonthFlag::October, DayFlag::Sunday, WeekFlag::Last);
         }),
         "02 8c 07 00 01 02 04 40 10"},
        {"unknown type 9", made([](auto &r) { r.setType(RecurrenceType(9)); }), "02 8c 09 00 01"},
        {"all flag bits", made([](auto &r) { r.setMonthlyOnWeekDays(DayFlags::fromInt(0xFF), WeekFlags::fromInt(0xFF)); }),
         "02 8c 03 00 01 ff ff"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = storedBytes(row.rule);
        EXPECT_EQ(bytes.toHex(' ').toStdString(), row.hex);
        EXPECT_EQ(fromBytes(bytes), row.rule);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(row.rule), row.rule);
    }
}

// The frequency is stored from 685; older streams keep a Daily interval in
// the payload (0 read as 1) and give every other type frequency 1.
TEST(SchedulingRecurrenceRule, CurrentFormAcrossTheFrequencyGate)
{
    struct Row
    {
        quint16 version;
        const char *name;
        std::function<void(LegacyStreamBuilder &)> build;
        RecurrenceRule expected;
    };
    const std::vector<Row> rows{
        {684, "weekly: no frequency", [](auto &b) { b << qint8(2) << qint8(0x41); },
         made([](auto &r) { r.setWeeklyDays(DayFlag::Monday | DayFlag::Sunday); })},
        {684, "daily 0 is 1", [](auto &b) { b << qint8(1) << qint16(0); },
         made([](auto &r) { r.setType(RecurrenceType::Daily); })},
        {684, "daily 6", [](auto &b) { b << qint8(1) << qint16(6); },
         made([](auto &r) { r.setType(RecurrenceType::Daily); r.setFrequency(6); })},
        {684, "yearly by date, day 40 is unset", [](auto &b) { b << qint8(6) << qint16(0x0801) << qint8(40); },
         made([](auto &r) { r.setYearlyOnDateOfMonths(MonthFlag::January | MonthFlag::December, 0); })},
        {684, "yearly by day", [](auto &b) { b << qint8(7) << qint16(0x0004) << qint8(0x40) << qint8(0x10); },
         made([](auto &r) { r.setYearlyOnWeekDaysOfMonths(MonthFlag::March, DayFlag::Sunday, WeekFlag::Last); })},
        {685, "daily 0 stays 0", [](auto &b) { b << qint8(1) << qint16(0); },
         made([](auto &r) { r.setType(RecurrenceType::Daily); r.setFrequency(0); })},
        {685, "weekly every 3 weeks", [](auto &b) { b << qint8(2) << qint16(3) << qint8(0x41); },
         made([](auto &r) { r.setWeeklyDays(DayFlag::Monday | DayFlag::Sunday); r.setFrequency(3); })},
        {685, "monthly by date, day 32 is unset", [](auto &b) { b << qint8(4) << qint16(2) << qint8(32); },
         made([](auto &r) { r.setDayOfMonth(0); r.setFrequency(2); })},
        {685, "unknown type: no payload", [](auto &b) { b << qint8(-1) << qint16(9); },
         made([](auto &r) { r.setType(RecurrenceType(255)); r.setFrequency(9); })},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + ": " + row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(RecurrenceRule::kRecordTag);
        row.build(old);
        old.end(RecurrenceRule::kRecordTag);
        EXPECT_EQ(old.loadRecord<RecurrenceRule>(), row.expected);
    }
}

// The legacy form maps its own type numbers; its Daily interval is kept as
// stored, 0 included.
TEST(SchedulingRecurrenceRule, LegacyForm)
{
    struct Row
    {
        const char *name;
        std::function<void(LegacyStreamBuilder &)> build;
        RecurrenceRule expected;
    };
    const std::vector<Row> rows{
        {"0 daily, interval 0 kept", [](auto &b) { b << qint8(0) << qint16(0); },
         made([](auto &r) { r.setType(RecurrenceType::Daily); r.setFrequency(0); })},
        {"1 weekly", [](auto &b) { b << qint8(1) << qint8(0x7F); },
         made([](auto &r) { r.setWeeklyDays(DayFlags::fromInt(0x7F)); })},
        {"2 monthly by day", [](auto &b) { b << qint8(2) << qint8(0x01) << qint8(0x03); },
         made([](auto &r) { r.setMonthlyOnWeekDays(DayFlag::Monday, WeekFlag::First | WeekFlag::Second); })},
        {"3 monthly by date, 33 unset", [](auto &b) { b << qint8(3) << qint8(33); },
         made([](auto &r) { r.setDayOfMonth(0); })},
        {"4 yearly", [](auto &b) { b << qint8(4); }, made([](auto &r) { r.setType(RecurrenceType::Yearly); })},
        {"7 once", [](auto &b) { b << qint8(7); }, RecurrenceRule()},
        {"-1 once", [](auto &b) { b << qint8(-1); }, RecurrenceRule()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(583);
        old.begin(RecurrenceRule::kLegacyFormTag);
        row.build(old);
        old.end(RecurrenceRule::kLegacyFormTag);
        RecurrenceRule loaded = made([](auto &r) { r.setYearlyOnDateOfMonths(MonthFlags::fromInt(0xFFFF), 5); });
        old.read([&](InStream &in) {
            in.beginElement(RecurrenceRule::kLegacyFormTag);
            loaded.loadLegacy(in);
            in.endElement(RecurrenceRule::kLegacyFormTag);
        });
        EXPECT_EQ(loaded, row.expected);
    }
}

TEST(SchedulingRecurrenceRule, SettersAndTheTypeReset)
{
    // setType keeps everything for the same type and resets for another.
    RecurrenceRule weekly = made([](auto &r) { r.setWeeklyDays(DayFlag::Friday); r.setFrequency(3); });
    weekly.setType(RecurrenceType::Weekly);
    EXPECT_EQ(weekly.frequency(), 3);
    EXPECT_EQ(weekly.weeklyDays(), DayFlags(DayFlag::Friday));

    RecurrenceRule daily = made([](auto &r) { r.setType(RecurrenceType::Daily); r.setFrequency(3); });
    RecurrenceRule reset = daily;
    reset.setType(RecurrenceType::Weekly);
    EXPECT_EQ(reset.frequency(), 1);
    EXPECT_TRUE(reset.weeklyDays().isEmpty());

    // The weekly, monthly setters keep the frequency; the yearly ones reset it
    // on a change of type.
    RecurrenceRule direct = daily;
    direct.setWeeklyDays(DayFlag::Monday);
    EXPECT_EQ(direct.type(), RecurrenceType::Weekly);
    EXPECT_EQ(direct.frequency(), 3);
    direct.setMonthlyOnWeekDays(DayFlag::Monday, WeekFlag::Third);
    EXPECT_EQ(direct.frequency(), 3);
    direct.setDayOfMonth(15);
    EXPECT_EQ(direct.frequency(), 3);
    direct.setYearlyOnDateOfMonths(MonthFlag::May, 1);
    EXPECT_EQ(direct.frequency(), 1);
    direct.setFrequency(2);
    direct.setYearlyOnDateOfMonths(MonthFlag::June, 2);
    EXPECT_EQ(direct.frequency(), 2);

    // Days of the month stay below 32.
    EXPECT_EQ(made([](auto &r) { r.setDayOfMonth(31); }).dayOfMonth(), 31);
    EXPECT_EQ(made([](auto &r) { r.setDayOfMonth(32); }).dayOfMonth(), 0);
    EXPECT_EQ(made([](auto &r) { r.setYearlyOnDateOfMonths(MonthFlag::May, 31); }).dayOfYearlyOnDateOfMonths(), 31);
    EXPECT_EQ(made([](auto &r) { r.setYearlyOnDateOfMonths(MonthFlag::May, 255); }).dayOfYearlyOnDateOfMonths(), 0);

    // A switch to a yearly kind clears all four bytes; to a monthly kind only
    // the bytes it uses.
    RecurrenceRule yearly = made([](auto &r) {
        r.setYearlyOnWeekDaysOfMonths(MonthFlags::fromInt(0x0FFF), DayFlag::Monday, WeekFlag::First);
    });
    yearly.setType(RecurrenceType::YearlyByDate);
    EXPECT_EQ(yearly.payload(), (std::array<quint8, 4>{0, 0, 0, 0}));
    RecurrenceRule monthly = made([](auto &r) {
        r.setYearlyOnWeekDaysOfMonths(MonthFlags::fromInt(0x0FFF), DayFlag::Monday, WeekFlag::First);
    });
    monthly.setType(RecurrenceType::MonthlyByDate);
    EXPECT_EQ(monthly.payload(), (std::array<quint8, 4>{0, 0x0F, 1, 1}));
}

// A getter answers 0 for a field its type does not own, even where the
// payload byte holds something.
TEST(SchedulingRecurrenceRule, GettersAnswerOnlyForTheirType)
{
    const RecurrenceRule monthly = made([](auto &r) { r.setMonthlyOnWeekDays(DayFlag::Wednesday, WeekFlag::Second); });
    EXPECT_TRUE(monthly.weeklyDays().isEmpty());
    EXPECT_EQ(monthly.dayOfMonth(), 0);
    EXPECT_EQ(monthly.monthlyOnWeekDays(), std::make_pair(DayFlags(DayFlag::Wednesday), WeekFlags(WeekFlag::Second)));
    EXPECT_EQ(monthly.monthlyOnWeeks(), WeekFlags(WeekFlag::Second));
    EXPECT_TRUE(monthly.monthsOfYearlyOnDateOfMonths().isEmpty());

    const RecurrenceRule yearly = made([](auto &r) {
        r.setYearlyOnWeekDaysOfMonths(MonthFlag::December, DayFlag::Saturday, WeekFlag::Fourth);
    });
    EXPECT_EQ(yearly.monthsOfYearlyOnWeekDaysOfMonths(), MonthFlags(MonthFlag::December));
    EXPECT_EQ(yearly.weekDaysOfYearlyOnWeekDaysOfMonths(), DayFlags(DayFlag::Saturday));
    EXPECT_EQ(yearly.weeksOfYearlyOnWeekDaysOfMonths(), WeekFlags(WeekFlag::Fourth));
    EXPECT_TRUE(yearly.monthsOfYearlyOnDateOfMonths().isEmpty());
    EXPECT_EQ(yearly.dayOfYearlyOnDateOfMonths(), 0);
    EXPECT_TRUE(yearly.monthlyOnWeekDays().first.isEmpty());
}

TEST(SchedulingRecurrenceRule, DisplayTextsAndMetaTypes)
{
    EXPECT_EQ(recurrenceTypeName(RecurrenceType::Once), QStringLiteral("Once"));
    EXPECT_EQ(recurrenceTypeName(RecurrenceType::MonthlyByDate), QStringLiteral("Monthly (by date)"));
    EXPECT_EQ(recurrenceTypeName(RecurrenceType::YearlyByDay), QStringLiteral("Yearly (by day)"));
    EXPECT_TRUE(recurrenceTypeName(RecurrenceType(8)).isEmpty());

    EXPECT_EQ(weekFlagName(WeekFlag::First), QStringLiteral("First"));
    EXPECT_EQ(weekFlagName(WeekFlag::Last), QStringLiteral("Last"));
    EXPECT_TRUE(weekFlagName(WeekFlag::First | WeekFlag::Last).isEmpty());
    EXPECT_TRUE(weekFlagName(WeekFlags()).isEmpty());

    EXPECT_EQ(dayFlagName(DayFlag::Monday), QStringLiteral("Monday"));
    EXPECT_EQ(dayFlagName(DayFlag::Monday | DayFlag::Sunday), QStringLiteral("Sunday"));
    EXPECT_TRUE(dayFlagName(DayFlags()).isEmpty());
    EXPECT_TRUE(dayFlagName(DayFlags::fromInt(0x80)).isEmpty());

    EXPECT_EQ(monthNumber(MonthFlag::January), 1);
    EXPECT_EQ(monthNumber(MonthFlag::March | MonthFlag::December), 12);
    EXPECT_EQ(monthNumber(MonthFlags()), 0);

    for (const char *name : {"Scheduling::RecurrenceType", "Scheduling::DayFlag", "Scheduling::WeekFlag",
                             "Scheduling::DayFlags", "Scheduling::WeekFlags"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QMetaType::fromName(name).isValid());
    }
    EXPECT_EQ(QMetaType::fromName("Scheduling::DayFlags"), QMetaType::fromType<DayFlags>());
    EXPECT_EQ(sizeof(DayFlags), 1u);
    EXPECT_EQ(sizeof(MonthFlags), 2u);
}
