#pragma once

// The recurrence of a dated item: never, every n days, on weekdays, monthly
// by weekdays of weeks or by a day of the month, or yearly in three ways. A
// type, an interval (`frequency`: every n days, weeks, months or years) and a
// four-byte payload whose meaning depends on the type:
//
//   Weekly            byte 0 DayFlags
//   MonthlyByDay      byte 0 DayFlags, byte 1 WeekFlags
//   MonthlyByDate     byte 0 day of the month (1-31, 0 unset)
//   YearlyByDate      bytes 0-1 MonthFlags, byte 2 day of the month
//   YearlyByDay       bytes 0-1 MonthFlags, byte 2 DayFlags, byte 3 WeekFlags
//   Once, Daily, Yearly: none
//
// A getter answers 0 (the empty set, day 0) when the rule's type does not own
// its field. A day of the month is always below 32: setters store 32 or more
// as 0.
//
// Stored in two forms: the current one inside an element tagged kRecordTag
// (load / save) and the legacy one of streams older than 584 inside an
// element tagged kLegacyFormTag (loadLegacy, read only). The owner opens and
// closes the element. Out-of-range type bytes are kept as read (they own no
// payload and are written back unchanged).
//
// The rule is data only: nothing here expands it into dates (where a series
// starts, how weeks are numbered and which week is "Last" are not settled).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/Flags.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>

#include <array>
#include <tuple>
#include <utility>

class InStream;
class OutStream;

namespace Scheduling {

enum class RecurrenceType : quint8 {
    Once = 0,
    Daily = 1,
    Weekly = 2,
    MonthlyByDay = 3,
    MonthlyByDate = 4,
    Yearly = 5,
    YearlyByDate = 6,
    YearlyByDay = 7,
};

// One bit per weekday, Monday the lowest.
enum class DayFlag : quint8 {
    Monday = 1,
    Tuesday = 2,
    Wednesday = 4,
    Thursday = 8,
    Friday = 16,
    Saturday = 32,
    Sunday = 64,
};
using DayFlags = Zephon::Flags<DayFlag, uchar>;
ZEPHON_DECLARE_FLAG_OPERATORS(DayFlags)

// One bit per week of the month.
enum class WeekFlag : quint8 {
    First = 1,
    Second = 2,
    Third = 4,
    Fourth = 8,
    Last = 16,
};
using WeekFlags = Zephon::Flags<WeekFlag, uchar>;
ZEPHON_DECLARE_FLAG_OPERATORS(WeekFlags)

// One bit per month: bit n is month n + 1.
enum class MonthFlag : quint16 {
    January = 0x0001,
    February = 0x0002,
    March = 0x0004,
    April = 0x0008,
    May = 0x0010,
    June = 0x0020,
    July = 0x0040,
    August = 0x0080,
    September = 0x0100,
    October = 0x0200,
    November = 0x0400,
    December = 0x0800,
};
using MonthFlags = Zephon::Flags<MonthFlag, ushort>;
ZEPHON_DECLARE_FLAG_OPERATORS(MonthFlags)

class LX_ENGINE_EXPORT RecurrenceRule
{
public:
    static constexpr int kRecordTag = 652;
    // The same record in the legacy form of streams older than 584 (read only).
    static constexpr int kLegacyFormTag = 364;

    RecurrenceType type() const { return m_type; }
    quint16 frequency() const { return m_frequency; }
    // The raw payload bytes, whatever the type.
    const std::array<quint8, 4> &payload() const { return m_payload; }

    DayFlags weeklyDays() const;
    // Weekdays and weeks of a MonthlyByDay rule.
    std::pair<DayFlags, WeekFlags> monthlyOnWeekDays() const;
    WeekFlags monthlyOnWeeks() const;
    quint8 dayOfMonth() const;
    // Months and day of a YearlyByDate rule.
    std::pair<MonthFlags, quint8> yearlyOnDateOfMonths() const;
    MonthFlags monthsOfYearlyOnDateOfMonths() const;
    quint8 dayOfYearlyOnDateOfMonths() const;
    // Months, weekdays and weeks of a YearlyByDay rule.
    std::tuple<MonthFlags, DayFlags, WeekFlags> yearlyOnWeekDaysOfMonths() const;
    MonthFlags monthsOfYearlyOnWeekDaysOfMonths() const;
    DayFlags weekDaysOfYearlyOnWeekDaysOfMonths() const;
    WeekFlags weeksOfYearlyOnWeekDaysOfMonths() const;

    // Nothing when `type` is the current type; otherwise the rule is reset
    // for it: frequency 1 and the new type's payload cleared (all four bytes
    // for the yearly kinds, the bytes the type uses for the others).
    void setType(RecurrenceType type);
    // These three set the type directly, without the reset: the frequency
    // keeps its value.
    void setWeeklyDays(DayFlags days);
    void setMonthlyOnWeekDays(DayFlags days, WeekFlags weeks);
    void setDayOfMonth(quint8 day);
    // These two go through setType first, so a change of type resets the
    // frequency to 1.
    void setYearlyOnDateOfMonths(MonthFlags months, quint8 day);
    void setYearlyOnWeekDaysOfMonths(MonthFlags months, DayFlags days, WeekFlags weeks);
    void setFrequency(quint16 frequency);

    // The current form, inside the owner's element kRecordTag. Loading
    // replaces the whole rule.
    void load(InStream &stream);
    void save(OutStream &stream) const;
    // The legacy form, inside the owner's element kLegacyFormTag. Loading
    // replaces the whole rule.
    void loadLegacy(InStream &stream);

    friend bool operator==(const RecurrenceRule &, const RecurrenceRule &) = default;

private:
    quint16 payloadWord() const;
    void setPayloadWord(quint16 word);

    RecurrenceType m_type = RecurrenceType::Once;
    quint16 m_frequency = 1;
    std::array<quint8, 4> m_payload = {};
};

// Display texts, translated in the context "Scheduling".
// "Once" ... "Yearly (by day)"; an empty string for any other value.
LX_ENGINE_EXPORT QString recurrenceTypeName(RecurrenceType type);
// "First" ... "Last" for exactly one flag; an empty string otherwise (a set
// of several flags included).
LX_ENGINE_EXPORT QString weekFlagName(WeekFlags week);
// The default locale's long weekday name of the highest set day; an empty
// string for the empty set.
LX_ENGINE_EXPORT QString dayFlagName(DayFlags days);
// The month number, 1 to 12, of the highest set month; 0 when no month is
// set (bits above December are ignored).
LX_ENGINE_EXPORT int monthNumber(MonthFlags months);

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::RecurrenceType)
Q_DECLARE_METATYPE(Scheduling::DayFlag)
Q_DECLARE_METATYPE(Scheduling::WeekFlag)
Q_DECLARE_METATYPE(Scheduling::DayFlags)
Q_DECLARE_METATYPE(Scheduling::WeekFlags)
Q_DECLARE_METATYPE(Scheduling::MonthFlags)
