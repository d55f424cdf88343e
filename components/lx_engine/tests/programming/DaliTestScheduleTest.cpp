#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/programming/DaliTestSchedule.h"
#include "components/lx_engine/programming/DaliTestSettings.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <QtCore/QBuffer>

#include <functional>
#include <vector>

namespace {

template <class Record>
QByteArray storedBytes(const Record &record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
    out.setDevice(&buffer);
    Archive::writeValue(out, record);
    out.setDevice(nullptr);
    return bytes;
}

// Fails the test when the read leaves bytes unread.
template <class Record>
Record fromBytes(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    Record record;
    Archive::readValue(in, record);
    EXPECT_TRUE(buffer.atEnd()) << "bytes left unread: " << buffer.bytesAvailable();
    in.setDevice(nullptr);
    return record;
}

DaliTestSchedule made(quint8 hour, quint8 minute, const std::function<void(DaliTestSchedule &)> &set)
{
    DaliTestSchedule schedule;
    schedule.setTime(hour, minute);
    set(schedule);
    return schedule;
}

} // namespace

TEST(DaliTestSchedule, DefaultsAndValueConstructors)
{
    const DaliTestSchedule schedule;
    EXPECT_EQ(schedule.hour(), 0);
    EXPECT_EQ(schedule.minute(), 0);
    EXPECT_EQ(schedule.recurrence(), DaliTestSchedule::Monthly);
    EXPECT_EQ(schedule.interval(), 1);
    EXPECT_EQ(schedule.monthlyType(), DaliTestSchedule::MonthlyByWeek);
    EXPECT_EQ(schedule.week(), 1);
    EXPECT_EQ(schedule.weekday(), 0);

    // Each constructor gives interval 1 and keeps only the bits it names.
    const auto weekly = DaliTestSchedule::weekly(0xFF);
    EXPECT_EQ(weekly.interval, 1);
    EXPECT_EQ(weekly.weekdayMask, 0x7F);
    const auto byWeek = DaliTestSchedule::monthlyByWeek(3, 5);
    EXPECT_EQ(byWeek.interval, 1);
    EXPECT_EQ(byWeek.type, DaliTestSchedule::MonthlyByWeek);
    EXPECT_EQ(byWeek.week, 3);
    EXPECT_EQ(byWeek.weekday, 5);
    const auto byDays = DaliTestSchedule::monthlyByDays(0xFFFFFFFF);
    EXPECT_EQ(byDays.interval, 1);
    EXPECT_EQ(byDays.type, DaliTestSchedule::MonthlyByDays);
    EXPECT_EQ(byDays.dayMask, 0x7FFFFFFFu); // days 1 to 31
    const auto byDate = DaliTestSchedule::yearlyByDate(0xFFFF, 29);
    EXPECT_EQ(byDate.interval, 1);
    EXPECT_EQ(byDate.type, DaliTestSchedule::YearlyByDate);
    EXPECT_EQ(byDate.monthMask, 0x0FFF);
    EXPECT_EQ(byDate.monthDay, 29);
    const auto yearlyByWeek = DaliTestSchedule::yearlyByWeek(0x0801, 6, 7);
    EXPECT_EQ(yearlyByWeek.interval, 1);
    EXPECT_EQ(yearlyByWeek.type, DaliTestSchedule::YearlyByWeek);
    EXPECT_EQ(yearlyByWeek.monthMask, 0x0801);
    EXPECT_EQ(yearlyByWeek.week, 6);
    EXPECT_EQ(yearlyByWeek.weekday, 7);
}

// Every recurrence and type writes exactly its own fields, reads them back,
// and survives the text stream; unknown recurrences and types stop after the
// number that names them.
TEST(DaliTestSchedule, StoredFormsPerRecurrence)
{
    struct Row
    {
        const char *name;
        DaliTestSchedule schedule;
        const char *hex;
    };
    const std::vector<Row> rows{
        {"default", DaliTestSchedule(), "00 bc 00 00 02 01 00 01 00"},
        {"daily every 300 days", made(7, 45, [](auto &s) { s.setDaily(300); }), "00 bc 07 2d 00 01 2c"},
        {"weekly", made(1, 2, [](auto &s) { s.setWeekly({2, 0x41}); }), "00 bc 01 02 01 02 41"},
        {"monthly by week", made(12, 0, [](auto &s) { s.setMonthly({3, 0, 5, 6, 0}); }),
         "00 bc 0c 00 02 03 00 05 06"},
        {"monthly by days", made(0, 5, [](auto &s) { s.setMonthly(DaliTestSchedule::monthlyByDays(0x40000001)); }),
         "00 bc 00 05 02 01 01 40 00 00 01"},
        {"monthly type 2", made(0, 0, [](auto &s) { s.setMonthly({4, 2, 9, 9, 9}); }), "00 bc 00 00 02 04 02"},
        {"yearly by date", made(23, 59, [](auto &s) { s.setYearly(DaliTestSchedule::yearlyByDate(0x0802, 31)); }),
         "00 bc 17 3b 03 01 08 02 00 1f"},
        {"yearly by week", made(8, 8, [](auto &s) { s.setYearly({5, 0x0001, 1, 0, 2, 3}); }),
         "00 bc 08 08 03 05 00 01 01 02 03"},
        {"yearly type 9", made(8, 8, [](auto &s) { s.setYearly({1, 0x0004, 9, 1, 2, 3}); }),
         "00 bc 08 08 03 01 00 04 09"},
        {"recurrence 7", made(4, 20, [](auto &s) { s.changeRecurrence(7); }), "00 bc 04 14 07"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = storedBytes(row.schedule);
        EXPECT_EQ(bytes.toHex(' ').toStdString(), row.hex);
        EXPECT_EQ(fromBytes<DaliTestSchedule>(bytes), row.schedule);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(row.schedule), row.schedule);
    }
}

// Fields of another recurrence are neither stored nor kept: a load over a
// schedule that held other fields gives the stored schedule exactly.
TEST(DaliTestSchedule, LoadReplacesFieldsOfOtherRecurrences)
{
    const QByteArray daily = QByteArray::fromHex("00bc0a0b000003");
    QBuffer buffer;
    buffer.setData(daily);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    DaliTestSchedule loaded = made(1, 1, [](auto &s) { s.setYearly(DaliTestSchedule::yearlyByWeek(0x0FFF, 3, 4)); });
    Archive::readValue(in, loaded);
    in.setDevice(nullptr);

    DaliTestSchedule expected;
    expected.setTime(10, 11);
    expected.setDaily(3);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.monthMask(), 0);
}

TEST(DaliTestSchedule, TruncatedStreamsFail)
{
    const char *rows[] = {"00bc0102", "00bc010200", "00bc01020201", "00bc0102020101000000", "00bc010203010800"};
    for (const char *hex : rows) {
        SCOPED_TRACE(hex);
        const auto failure = ArchiveRoundTrip::readFailure(QByteArray::fromHex(hex), [](InStream &in) {
            DaliTestSchedule schedule;
            Archive::readValue(in, schedule);
        });
        EXPECT_TRUE(failure.has_value());
    }
}

// The edits behind the schedule commands: a new recurrence, monthly type or
// yearly type starts from fresh fields; asking for what is stored changes
// nothing.
TEST(DaliTestSchedule, CommandEditsResetTheirFields)
{
    DaliTestSchedule busy;
    busy.setTime(5, 6);
    busy.setYearly({9, 0x0421, DaliTestSchedule::YearlyByWeek, 0, 4, 5});

    struct Row
    {
        const char *name;
        std::function<bool(DaliTestSchedule &)> edit;
        bool changed;
        DaliTestSchedule expected;
    };
    const std::vector<Row> rows{
        {"to daily", [](auto &s) { return s.changeRecurrence(0); }, true, made(5, 6, [](auto &s) { s.setDaily(1); })},
        {"to weekly", [](auto &s) { return s.changeRecurrence(1); }, true,
         made(5, 6, [](auto &s) { s.setWeekly({1, 0x01}); })},
        {"to monthly", [](auto &s) { return s.changeRecurrence(2); }, true,
         made(5, 6, [](auto &s) { s.setMonthly({1, 0, 1, 0, 0}); })},
        {"to yearly again", [](auto &s) { return s.changeRecurrence(3); }, false, busy},
        {"yearly type to by date", [](auto &s) { return s.changeYearlyType(0); }, true,
         made(5, 6, [](auto &s) { s.setYearly({1, 0x0421, 0, 1, 1, 0}); })},
        {"yearly type unchanged", [](auto &s) { return s.changeYearlyType(1); }, false, busy},
        {"monthly type on a yearly schedule", [](auto &s) { return s.changeMonthlyType(1); }, false, busy},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DaliTestSchedule schedule = busy;
        EXPECT_EQ(row.edit(schedule), row.changed);
        EXPECT_EQ(schedule, row.expected);
    }

    DaliTestSchedule monthly; // by week, week 1, weekday 0
    EXPECT_FALSE(monthly.changeMonthlyType(0));
    EXPECT_TRUE(monthly.changeMonthlyType(1));
    EXPECT_EQ(monthly.monthlyFields().dayMask, 0x01u);
    EXPECT_EQ(monthly.interval(), 1);
    EXPECT_TRUE(monthly.changeMonthlyType(0));
    EXPECT_EQ(monthly, DaliTestSchedule());

    DaliTestSchedule yearly = made(0, 0, [](auto &s) { s.setYearly(DaliTestSchedule::yearlyByDate(0x0010, 20)); });
    EXPECT_TRUE(yearly.changeYearlyType(1));
    EXPECT_EQ(yearly.monthMask(), 0x0010);
    EXPECT_EQ(yearly.week(), 1);
    EXPECT_EQ(yearly.weekday(), 0);
}

TEST(DaliTestSettings, DefaultsStoredFormAndScheduleIndices)
{
    DaliTestSettings settings;
    EXPECT_FALSE(settings.testsEnabled);
    EXPECT_FALSE(settings.testAlternateBallasts);
    EXPECT_EQ(settings.functionTestSchedule, DaliTestSchedule());
    EXPECT_EQ(settings.durationTestSchedule, DaliTestSchedule());

    settings.testAlternateBallasts = true;
    DaliTestSchedule daily;
    daily.setDaily(2);
    EXPECT_TRUE(settings.setSchedule(DaliTestSettings::kDurationTest, daily));
    EXPECT_FALSE(settings.setSchedule(2, DaliTestSchedule()));
    EXPECT_EQ(settings.schedule(DaliTestSettings::kFunctionTest), DaliTestSchedule());
    EXPECT_EQ(settings.schedule(DaliTestSettings::kDurationTest), daily);

    const QByteArray bytes = storedBytes(settings);
    EXPECT_EQ(bytes.toHex(' ').toStdString(), "00 ce 00 01 "
                                              "00 bc 00 00 02 01 00 01 00 "
                                              "00 bc 00 00 00 00 02");
    EXPECT_EQ(fromBytes<DaliTestSettings>(bytes), settings);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(settings), settings);
}
