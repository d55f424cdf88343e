#include "zephon_core/util/DateTimeMask.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/TextInStream.h"
#include "zephon_core/archive/TextOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>

namespace {

QByteArray storeMask(const DateTimeMask &mask)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setDevice(&buffer);
    Archive::writeValue(out, mask);
    out.setDevice(nullptr);
    return buffer.data();
}

// Reads element 161 from `bytes` into `mask`; returns the bytes left unread.
qint64 restoreMask(const QByteArray &bytes, DateTimeMask &mask)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in;
    in.setDevice(&buffer);
    Archive::readValue(in, mask);
    in.setDevice(nullptr);
    return buffer.bytesAvailable();
}

// Element 161 holding `content` as its raw bytes.
QByteArray element(const QByteArray &content)
{
    return QByteArray("\x00\xA1", 2) + content;
}

// Working days at 10:30:00, every day of every month and year.
DateTimeMask tenThirtyOnWorkingDays()
{
    DateTimeMask mask;
    mask.setDate(-1, 0, 0);
    mask.setTime(10, 30, 0);
    mask.setWeekdaysOnly();
    return mask;
}

} // namespace

TEST(DateTimeMask, NewMaskIsEmptyAndMatchesNothing)
{
    const DateTimeMask mask;
    EXPECT_TRUE(mask.seconds().none() && mask.minutes().none() && mask.hours().none() && mask.weekdays().none()
                && mask.daysOfMonth().none() && mask.months().none() && mask.years().none());
    EXPECT_FALSE(mask.canMatch());
    EXPECT_FALSE(mask.isWeekdaysOnly());
    EXPECT_EQ(mask.describe(), QStringLiteral("(? - ? - ? - ? - ? - ? - ?)"));
    EXPECT_EQ(storeMask(mask), element(QByteArray(39, '\0')));
    EXPECT_EQ(Archive::typeNameOf(DateTimeMask::kRecordTag), QStringLiteral("DateTimeMask"));
}

// Each row starts from a fresh mask, or from the full mask where the rule is
// about clearing, runs one or more operations, and states the text that
// results (or that a range error is raised and the mask left unchanged).
TEST(DateTimeMask, EditingRules)
{
    struct Row {
        const char *name;
        bool startFull;
        std::function<void(DateTimeMask &)> edit;
        const char *text; // nullptr: the range error
    };
    const auto full = [](DateTimeMask &m) { m.setDate(-1, -1, -1), m.setTime(-1, -1, -1), m.setDayOfWeek(7, true, false); };
    const Row rows[] = {
        {"full mask", false, full, "(* - * - * - * - * - * - *)"},
        {"setDate 1999 0 0 is every year, month, day", false, [](DateTimeMask &m) { m.setDate(1999, 0, 0); },
         "(* - * - * - ? - ? - ? - ?)"},
        {"setDate one day replaces the fields", true, [](DateTimeMask &m) { m.setDate(2024, 2, 29); },
         "(2024 - 2 - 29 - * - * - * - *)"},
        {"setDate edges", false, [](DateTimeMask &m) { m.setDate(2099, 12, 31); }, "(2099 - 12 - 31 - ? - ? - ? - ?)"},
        {"setTime -1 fields", false, [](DateTimeMask &m) { m.setTime(-1, 0, -1); }, "(? - ? - ? - ? - * - 0 - *)"},
        {"setTime edges", true, [](DateTimeMask &m) { m.setTime(23, 59, 59); }, "(* - * - * - * - 23 - 59 - 59)"},
        {"working days at 10:30:00", false, [](DateTimeMask &m) { m = tenThirtyOnWorkingDays(); },
         "(* - * - * - 1-5 - 10 - 30 - 0)"},
        {"exclusive Wednesday", true, [](DateTimeMask &m) { m.setDayOfWeek(3, true, true); },
         "(* - * - * - 3 - * - * - *)"},
        {"day 7 off clears the week", true, [](DateTimeMask &m) { m.setDayOfWeek(7, false, false); },
         "(* - * - * - ? - * - * - *)"},
        {"clear one weekday", true, [](DateTimeMask &m) { m.setDayOfWeek(0, false, false); },
         "(* - * - * - 1-6 - * - * - *)"},
        {"weekends read 0,6", false,
         [](DateTimeMask &m) { m.setDayOfWeek(0, true, false), m.setDayOfWeek(6, true, false); },
         "(? - ? - ? - 0,6 - ? - ? - ?)"},
        {"runs and singles", false,
         [](DateTimeMask &m) {
             for (int d : {0, 1, 2, 4})
                 m.setDayOfWeek(d, true, false);
         },
         "(? - ? - ? - 0-2,4 - ? - ? - ?)"},
        {"two years form a run", false,
         [](DateTimeMask &m) { m.selectYear(2024, true, false), m.selectYear(2025, true, false); },
         "(2024-2025 - ? - ? - ? - ? - ? - ?)"},
        {"exclusive list selection", true, [](DateTimeMask &m) { m.selectMinute(15, true, true); },
         "(* - * - * - * - * - 15 - *)"},
        {"non-exclusive deselection", true, [](DateTimeMask &m) { m.selectSecond(0, false, false); },
         "(* - * - * - * - * - * - 1-59)"},
        {"whole-field values", true,
         [](DateTimeMask &m) {
             m.selectDay(0, false, false), m.selectMonth(-1, false, false), m.selectYear(1999, false, false),
                 m.selectHour(-1, false, false);
         },
         "(? - ? - ? - * - ? - * - *)"},
        {"list edges", false,
         [](DateTimeMask &m) {
             m.selectDay(1, true, false), m.selectDay(31, true, false), m.selectMonth(12, true, false),
                 m.selectHour(23, true, false), m.selectYear(2000, true, false), m.selectYear(2099, true, false);
         },
         "(2000,2099 - 12 - 1,31 - ? - 23 - ? - ?)"},
        // Hostile rows: each raises the range error and changes nothing.
        {"year 2100", true, [](DateTimeMask &m) { m.setDate(2100, 1, 1); }, nullptr},
        {"year 1998", true, [](DateTimeMask &m) { m.setDate(1998, 1, 1); }, nullptr},
        {"month 13 after a valid year", true, [](DateTimeMask &m) { m.setDate(2030, 13, 1); }, nullptr},
        {"day 32", true, [](DateTimeMask &m) { m.setDate(2030, 1, 32); }, nullptr},
        {"day -2", true, [](DateTimeMask &m) { m.setDate(2030, 1, -2); }, nullptr},
        {"hour 24", true, [](DateTimeMask &m) { m.setTime(24, 0, 0); }, nullptr},
        {"second 60 after valid fields", true, [](DateTimeMask &m) { m.setTime(1, 2, 60); }, nullptr},
        {"weekday 8", true, [](DateTimeMask &m) { m.setDayOfWeek(8, true, true); }, nullptr},
        {"weekday -1", true, [](DateTimeMask &m) { m.setDayOfWeek(-1, false, true); }, nullptr},
        {"list minute 60", true, [](DateTimeMask &m) { m.selectMinute(60, true, true); }, nullptr},
        {"list month 13", true, [](DateTimeMask &m) { m.selectMonth(13, false, true); }, nullptr},
        {"list day 32", true, [](DateTimeMask &m) { m.selectDay(32, true, true); }, nullptr},
        {"list year INT_MIN", true, [](DateTimeMask &m) { m.selectYear(INT_MIN, true, true); }, nullptr},
        {"list hour INT_MAX", true, [](DateTimeMask &m) { m.selectHour(INT_MAX, true, true); }, nullptr},
        {"list second -2", true, [](DateTimeMask &m) { m.selectSecond(-2, true, true); }, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DateTimeMask mask;
        if (row.startFull)
            full(mask);
        const DateTimeMask before = mask;
        if (row.text) {
            row.edit(mask);
            EXPECT_EQ(mask.describe().toStdString(), row.text);
        } else {
            EXPECT_THROW(row.edit(mask), std::out_of_range);
            EXPECT_EQ(mask, before);
        }
    }
}

TEST(DateTimeMask, PredicatesAndComparison)
{
    DateTimeMask mask = tenThirtyOnWorkingDays();
    EXPECT_TRUE(mask.isWeekdaysOnly());
    EXPECT_TRUE(mask.canMatch());

    DateTimeMask other = mask;
    EXPECT_FALSE(mask.differs(other));
    other.setDayOfWeek(6, true, false);
    EXPECT_TRUE(mask.differs(other));
    EXPECT_FALSE(other.isWeekdaysOnly()) << "Saturday set as well";
    other.setDayOfWeek(6, false, false);
    other.setDayOfWeek(3, false, false);
    EXPECT_FALSE(other.isWeekdaysOnly()) << "Wednesday missing";

    // One empty field anywhere is enough to match nothing.
    mask.selectHour(10, false, false);
    EXPECT_EQ(mask.describe(), QStringLiteral("(* - * - * - 1-5 - ? - 30 - 0)"));
    EXPECT_FALSE(mask.canMatch());
    DateTimeMask noYears = tenThirtyOnWorkingDays();
    noYears.selectYear(-1, false, false);
    EXPECT_FALSE(noYears.canMatch());
    EXPECT_TRUE(noYears.differs(tenThirtyOnWorkingDays()));
}

// Golden bytes: each field at its offset, bit i in bit (i mod 8) of byte i/8.
TEST(DateTimeMask, StoredFormGoldenBytes)
{
    DateTimeMask mask;
    mask.selectSecond(0, true, false);
    mask.selectSecond(59, true, false);   // byte 7 bit 3
    mask.selectMinute(8, true, false);    // minutes byte 1 bit 0
    mask.selectHour(23, true, false);     // hours byte 2 bit 7
    mask.setDayOfWeek(6, true, false);    // weekdays bit 6
    mask.selectDay(31, true, false);      // days bit 30: byte 3 bit 6
    mask.selectMonth(12, true, false);    // months bit 11: byte 1 bit 3
    mask.selectYear(2099, true, false);   // years bit 99: byte 12 bit 3
    const QByteArray expected = QByteArray::fromHex("01 00 00 00 00 00 00 08"         // seconds
                                                    "00 01 00 00 00 00 00 00"         // minutes
                                                    "00 00 80"                        // hours
                                                    "40"                              // weekdays
                                                    "00 00 00 40"                     // days of the month
                                                    "00 08"                           // months
                                                    "00 00 00 00 00 00 00 00 00 00 00 00 08"); // years
    ASSERT_EQ(expected.size(), 39);
    EXPECT_EQ(storeMask(mask).toHex(' ').toStdString(), element(expected).toHex(' ').toStdString());
}

TEST(DateTimeMask, RoundTripsBinaryAndText)
{
    DateTimeMask mask = tenThirtyOnWorkingDays();
    mask.selectSecond(59, true, false);
    mask.selectYear(2024, false, false);
    mask.selectDay(15, false, false);

    DateTimeMask fromBinary;
    EXPECT_EQ(restoreMask(storeMask(mask), fromBinary), 0);
    EXPECT_EQ(fromBinary, mask);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mask.txt"));
    {
        TextOutStream out(780);
        out.open(path);
        Archive::writeValue(out, mask);
        out << quint32(77); // what follows the record is still read in place
        out.close();
    }
    DateTimeMask fromText;
    quint32 after = 0;
    TextInStream in;
    in.open(path, 780);
    Archive::readValue(in, fromText);
    in >> after;
    in.close();
    EXPECT_EQ(fromText, mask);
    EXPECT_EQ(after, 77u);
}

// Bits beyond a field's size are ignored on reading and never written back;
// a record cut short fails the load and leaves the mask as it was.
TEST(DateTimeMask, HostileStoredBytes)
{
    const QByteArray allOnes(39, '\xFF');
    DateTimeMask mask;
    EXPECT_EQ(restoreMask(element(allOnes), mask), 0);
    EXPECT_EQ(mask.describe(), QStringLiteral("(* - * - * - * - * - * - *)"));
    EXPECT_EQ(mask.weekdays().to_ulong(), 0x7Fu) << "top bit of the weekday byte dropped";
    const QByteArray saved = storeMask(mask).mid(2);
    EXPECT_EQ(saved.toHex(' ').toStdString(),
              QByteArray::fromHex("FFFFFFFFFFFFFF0F FFFFFFFFFFFFFF0F FFFFFF 7F FFFFFF7F FF0F"
                                  "FFFFFFFFFFFFFFFFFFFFFFFF0F")
                  .toHex(' ')
                  .toStdString());

    const DateTimeMask before = tenThirtyOnWorkingDays();
    DateTimeMask cut = before;
    EXPECT_THROW(restoreMask(element(allOnes.left(38)), cut), std::exception);
    EXPECT_EQ(cut, before);
    EXPECT_THROW(restoreMask(element(QByteArray()), cut), std::exception);
    EXPECT_EQ(cut, before);
}
