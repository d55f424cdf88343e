#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <bit>

namespace {
// Value records: stored inside their owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Scheduling::RecurrenceRule::kRecordTag, "Scheduling"};
const Archive::TypeRegistration s_legacyFormRegistration{Scheduling::RecurrenceRule::kLegacyFormTag, "Scheduling"};

// The editor uses these as property and signal types, by these names.
const bool s_metaTypesRegistered = [] {
    qRegisterMetaType<Scheduling::RecurrenceType>("Scheduling::RecurrenceType");
    qRegisterMetaType<Scheduling::DayFlag>("Scheduling::DayFlag");
    qRegisterMetaType<Scheduling::WeekFlag>("Scheduling::WeekFlag");
    qRegisterMetaType<Scheduling::DayFlags>("Scheduling::DayFlags");
    qRegisterMetaType<Scheduling::WeekFlags>("Scheduling::WeekFlags");
    qRegisterMetaType<Scheduling::MonthFlags>("Scheduling::MonthFlags");
    return true;
}();

// The frequency and the stored interval of the oldest forms.
constexpr quint16 kFrequencyVersion = 685;

constexpr quint8 kDaysOfMonth = 32;

quint8 boundedDay(quint8 day)
{
    return day < kDaysOfMonth ? day : 0;
}

Scheduling::RecurrenceType legacyType(quint8 stored)
{
    using Scheduling::RecurrenceType;
    switch (stored) {
    case 0:
        return RecurrenceType::Daily;
    case 1:
        return RecurrenceType::Weekly;
    case 2:
        return RecurrenceType::MonthlyByDay;
    case 3:
        return RecurrenceType::MonthlyByDate;
    case 4:
        return RecurrenceType::Yearly;
    default:
        return RecurrenceType::Once;
    }
}

quint8 readByte(InStream &stream)
{
    qint8 value = 0;
    stream >> value;
    return quint8(value);
}

quint16 readWord(InStream &stream)
{
    qint16 value = 0;
    stream >> value;
    return quint16(value);
}

} // namespace

namespace Scheduling {

quint16 RecurrenceRule::payloadWord() const
{
    return quint16(m_payload[0] | (m_payload[1] << 8));
}

void RecurrenceRule::setPayloadWord(quint16 word)
{
    m_payload[0] = quint8(word & 0xFF);
    m_payload[1] = quint8(word >> 8);
}

DayFlags RecurrenceRule::weeklyDays() const
{
    return m_type == RecurrenceType::Weekly ? DayFlags::fromInt(m_payload[0]) : DayFlags();
}

std::pair<DayFlags, WeekFlags> RecurrenceRule::monthlyOnWeekDays() const
{
    if (m_type != RecurrenceType::MonthlyByDay)
        return {};
    return {DayFlags::fromInt(m_payload[0]), WeekFlags::fromInt(m_payload[1])};
}

WeekFlags RecurrenceRule::monthlyOnWeeks() const
{
    return monthlyOnWeekDays().second;
}

quint8 RecurrenceRule::dayOfMonth() const
{
    return m_type == RecurrenceType::MonthlyByDate ? m_payload[0] : 0;
}

std::pair<MonthFlags, quint8> RecurrenceRule::yearlyOnDateOfMonths() const
{
    if (m_type != RecurrenceType::YearlyByDate)
        return {};
    return {MonthFlags::fromInt(payloadWord()), m_payload[2]};
}

MonthFlags RecurrenceRule::monthsOfYearlyOnDateOfMonths() const
{
    return yearlyOnDateOfMonths().first;
}

quint8 RecurrenceRule::dayOfYearlyOnDateOfMonths() const
{
    return yearlyOnDateOfMonths().second;
}

std::tuple<MonthFlags, DayFlags, WeekFlags> RecurrenceRule::yearlyOnWeekDaysOfMonths() const
{
    if (m_type != RecurrenceType::YearlyByDay)
        return {};
    return {MonthFlags::fromInt(payloadWord()), DayFlags::fromInt(m_payload[2]), WeekFlags::fromInt(m_payload[3])};
}

MonthFlags RecurrenceRule::monthsOfYearlyOnWeekDaysOfMonths() const
{
    return std::get<0>(yearlyOnWeekDaysOfMonths());
}

DayFlags RecurrenceRule::weekDaysOfYearlyOnWeekDaysOfMonths() const
{
    return std::get<1>(yearlyOnWeekDaysOfMonths());
}

WeekFlags RecurrenceRule::weeksOfYearlyOnWeekDaysOfMonths() const
{
    return std::get<2>(yearlyOnWeekDaysOfMonths());
}

void RecurrenceRule::setType(RecurrenceType type)
{
    if (type == m_type)
        return;
    m_type = type;
    m_frequency = 1;
    switch (type) {
    case RecurrenceType::Weekly:
    case RecurrenceType::MonthlyByDate:
        m_payload[0] = 0;
        break;
    case RecurrenceType::MonthlyByDay:
        m_payload[0] = 0;
        m_payload[1] = 0;
        break;
    case RecurrenceType::Yearly:
    case RecurrenceType::YearlyByDate:
    case RecurrenceType::YearlyByDay:
        m_payload = {};
        break;
    case RecurrenceType::Once:
    case RecurrenceType::Daily:
    default:
        break;
    }
}

void RecurrenceRule::setWeeklyDays(DayFlags days)
{
    m_type = RecurrenceType::Weekly;
    m_payload[0] = days.toInt();
}

void RecurrenceRule::setMonthlyOnWeekDays(DayFlags days, WeekFlags weeks)
{
    m_type = RecurrenceType::MonthlyByDay;
    m_payload[0] = days.toInt();
    m_payload[1] = weeks.toInt();
}

void RecurrenceRule::setDayOfMonth(quint8 day)
{
    m_type = RecurrenceType::MonthlyByDate;
    m_payload[0] = boundedDay(day);
}

void RecurrenceRule::setYearlyOnDateOfMonths(MonthFlags months, quint8 day)
{
    setType(RecurrenceType::YearlyByDate);
    setPayloadWord(months.toInt());
    m_payload[2] = boundedDay(day);
}

void RecurrenceRule::setYearlyOnWeekDaysOfMonths(MonthFlags months, DayFlags days, WeekFlags weeks)
{
    setType(RecurrenceType::YearlyByDay);
    setPayloadWord(months.toInt());
    m_payload[2] = days.toInt();
    m_payload[3] = weeks.toInt();
}

void RecurrenceRule::setFrequency(quint16 frequency)
{
    m_frequency = frequency;
}

void RecurrenceRule::load(InStream &stream)
{
    *this = RecurrenceRule();
    setType(RecurrenceType(readByte(stream)));
    const bool storesFrequency = stream.version() >= kFrequencyVersion;
    if (storesFrequency)
        m_frequency = readWord(stream);

    switch (m_type) {
    case RecurrenceType::Daily:
        if (!storesFrequency) {
            const quint16 interval = readWord(stream);
            m_frequency = interval == 0 ? 1 : interval;
        }
        break;
    case RecurrenceType::Weekly:
        m_payload[0] = readByte(stream);
        break;
    case RecurrenceType::MonthlyByDay:
        m_payload[0] = readByte(stream);
        m_payload[1] = readByte(stream);
        break;
    case RecurrenceType::MonthlyByDate:
        m_payload[0] = boundedDay(readByte(stream));
        break;
    case RecurrenceType::YearlyByDate:
        setPayloadWord(readWord(stream));
        m_payload[2] = boundedDay(readByte(stream));
        break;
    case RecurrenceType::YearlyByDay:
        setPayloadWord(readWord(stream));
        m_payload[2] = readByte(stream);
        m_payload[3] = readByte(stream);
        break;
    case RecurrenceType::Once:
    case RecurrenceType::Yearly:
    default:
        break;
    }
}

void RecurrenceRule::save(OutStream &stream) const
{
    stream << qint8(m_type) << qint16(m_frequency);
    switch (m_type) {
    case RecurrenceType::Weekly:
        stream << qint8(m_payload[0]);
        break;
    case RecurrenceType::MonthlyByDay:
        stream << qint8(m_payload[0]) << qint8(m_payload[1]);
        break;
    case RecurrenceType::MonthlyByDate:
        stream << qint8(m_payload[0]);
        break;
    case RecurrenceType::YearlyByDate:
        stream << qint16(payloadWord()) << qint8(m_payload[2]);
        break;
    case RecurrenceType::YearlyByDay:
        stream << qint16(payloadWord()) << qint8(m_payload[2]) << qint8(m_payload[3]);
        break;
    case RecurrenceType::Once:
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
    default:
        break;
    }
}

void RecurrenceRule::loadLegacy(InStream &stream)
{
    *this = RecurrenceRule();
    setType(legacyType(readByte(stream)));
    switch (m_type) {
    case RecurrenceType::Daily:
        m_frequency = readWord(stream); // 0 stays 0 in this form
        break;
    case RecurrenceType::Weekly:
        m_payload[0] = readByte(stream);
        break;
    case RecurrenceType::MonthlyByDay:
        m_payload[0] = readByte(stream);
        m_payload[1] = readByte(stream);
        break;
    case RecurrenceType::MonthlyByDate:
        m_payload[0] = boundedDay(readByte(stream));
        break;
    default:
        break;
    }
}

QString recurrenceTypeName(RecurrenceType type)
{
    static constexpr const char *kNames[] = {
        QT_TRANSLATE_NOOP("Scheduling", "Once"),
        QT_TRANSLATE_NOOP("Scheduling", "Daily"),
        QT_TRANSLATE_NOOP("Scheduling", "Weekly"),
        QT_TRANSLATE_NOOP("Scheduling", "Monthly (by day)"),
        QT_TRANSLATE_NOOP("Scheduling", "Monthly (by date)"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly (by date)"),
        QT_TRANSLATE_NOOP("Scheduling", "Yearly (by day)"),
    };
    const auto index = std::size_t(type);
    if (index >= std::size(kNames))
        return {};
    return QCoreApplication::translate("Scheduling", kNames[index]);
}

QString weekFlagName(WeekFlags week)
{
    switch (week.toInt()) {
    case quint8(WeekFlag::First):
        return QCoreApplication::translate("Scheduling", "First");
    case quint8(WeekFlag::Second):
        return QCoreApplication::translate("Scheduling", "Second");
    case quint8(WeekFlag::Third):
        return QCoreApplication::translate("Scheduling", "Third");
    case quint8(WeekFlag::Fourth):
        return QCoreApplication::translate("Scheduling", "Fourth");
    case quint8(WeekFlag::Last):
        return QCoreApplication::translate("Scheduling", "Last");
    default:
        return {};
    }
}

QString dayFlagName(DayFlags days)
{
    // Seven days: bits above Sunday do not name a day.
    const quint8 bits = days.toInt() & 0x7F;
    if (bits == 0)
        return {};
    const int day = std::bit_width(unsigned(bits)); // Monday = 1, as QLocale counts
    return QLocale().dayName(day, QLocale::LongFormat);
}

int monthNumber(MonthFlags months)
{
    return std::bit_width(unsigned(months.toInt() & 0x0FFF));
}

} // namespace Scheduling
