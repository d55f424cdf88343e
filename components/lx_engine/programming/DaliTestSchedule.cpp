#include "components/lx_engine/programming/DaliTestSchedule.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DaliTestSchedule::kRecordTag, "DaliTestSchedule"};

constexpr quint8 kWeekdayBits = 0x7F;
constexpr quint32 kDayBits = 0x7FFFFFFF;
constexpr quint16 kMonthBits = 0x0FFF;
} // namespace

DaliTestSchedule::WeeklyFields DaliTestSchedule::weekly(quint8 weekdays)
{
    WeeklyFields fields;
    fields.weekdayMask = weekdays & kWeekdayBits;
    return fields;
}

DaliTestSchedule::MonthlyFields DaliTestSchedule::monthlyByWeek(quint8 week, quint8 weekday)
{
    MonthlyFields fields;
    fields.type = MonthlyByWeek;
    fields.week = week;
    fields.weekday = weekday;
    return fields;
}

DaliTestSchedule::MonthlyFields DaliTestSchedule::monthlyByDays(quint32 days)
{
    MonthlyFields fields;
    fields.type = MonthlyByDays;
    fields.dayMask = days & kDayBits;
    return fields;
}

DaliTestSchedule::YearlyFields DaliTestSchedule::yearlyByDate(quint16 months, quint8 monthDay)
{
    YearlyFields fields;
    fields.monthMask = months & kMonthBits;
    fields.type = YearlyByDate;
    fields.monthDay = monthDay;
    return fields;
}

DaliTestSchedule::YearlyFields DaliTestSchedule::yearlyByWeek(quint16 months, quint8 week, quint8 weekday)
{
    YearlyFields fields;
    fields.monthMask = months & kMonthBits;
    fields.type = YearlyByWeek;
    fields.week = week;
    fields.weekday = weekday;
    return fields;
}

DaliTestSchedule::WeeklyFields DaliTestSchedule::weeklyFields() const
{
    return {quint8(m_interval), m_weekdayMask};
}

DaliTestSchedule::MonthlyFields DaliTestSchedule::monthlyFields() const
{
    return {quint8(m_interval), m_monthlyType, m_week, m_weekday, m_dayMask};
}

DaliTestSchedule::YearlyFields DaliTestSchedule::yearlyFields() const
{
    return {quint8(m_interval), m_monthMask, m_yearlyType, m_monthDay, m_week, m_weekday};
}

void DaliTestSchedule::setTime(quint8 hour, quint8 minute)
{
    m_hour = hour;
    m_minute = minute;
}

void DaliTestSchedule::setDaily(quint16 interval)
{
    clearFields();
    m_recurrence = Daily;
    m_interval = interval;
}

void DaliTestSchedule::setWeekly(const WeeklyFields &fields)
{
    clearFields();
    m_recurrence = Weekly;
    m_interval = fields.interval;
    m_weekdayMask = fields.weekdayMask;
}

void DaliTestSchedule::setMonthly(const MonthlyFields &fields)
{
    clearFields();
    m_recurrence = Monthly;
    m_interval = fields.interval;
    m_monthlyType = fields.type;
    if (fields.type == MonthlyByWeek) {
        m_week = fields.week;
        m_weekday = fields.weekday;
    } else if (fields.type == MonthlyByDays) {
        m_dayMask = fields.dayMask;
    }
}

void DaliTestSchedule::setYearly(const YearlyFields &fields)
{
    clearFields();
    m_recurrence = Yearly;
    m_interval = fields.interval;
    m_monthMask = fields.monthMask;
    m_yearlyType = fields.type;
    if (fields.type == YearlyByDate) {
        m_monthDay = fields.monthDay;
    } else if (fields.type == YearlyByWeek) {
        m_week = fields.week;
        m_weekday = fields.weekday;
    }
}

bool DaliTestSchedule::changeRecurrence(quint8 recurrence)
{
    if (recurrence == m_recurrence)
        return false;
    switch (recurrence) {
    case Daily:
        setDaily(1);
        break;
    case Weekly:
        setWeekly(weekly(0x01));
        break;
    case Monthly:
        setMonthly(monthlyByWeek(1, 0));
        break;
    case Yearly:
        setYearly(yearlyByDate(0, 1));
        break;
    default:
        clearFields();
        m_recurrence = recurrence;
        break;
    }
    return true;
}

bool DaliTestSchedule::changeMonthlyType(quint8 type)
{
    if (m_recurrence != Monthly || type == m_monthlyType)
        return false;
    MonthlyFields fields;
    fields.type = type;
    if (type == MonthlyByDays)
        fields.dayMask = 0x01;
    setMonthly(fields);
    return true;
}

bool DaliTestSchedule::changeYearlyType(quint8 type)
{
    if (m_recurrence != Yearly || type == m_yearlyType)
        return false;
    YearlyFields fields;
    fields.monthMask = m_monthMask;
    fields.type = type;
    if (type == YearlyByDate)
        fields.monthDay = 1;
    setYearly(fields);
    return true;
}

void DaliTestSchedule::clearFields()
{
    const DaliTestSchedule fresh;
    m_interval = fresh.m_interval;
    m_weekdayMask = fresh.m_weekdayMask;
    m_monthlyType = fresh.m_monthlyType;
    m_week = fresh.m_week;
    m_weekday = fresh.m_weekday;
    m_dayMask = fresh.m_dayMask;
    m_monthMask = fresh.m_monthMask;
    m_yearlyType = fresh.m_yearlyType;
    m_monthDay = fresh.m_monthDay;
}

void DaliTestSchedule::load(InStream &stream)
{
    stream >> m_hour >> m_minute >> m_recurrence;
    clearFields();
    quint8 interval = 1;
    switch (m_recurrence) {
    case Daily:
        stream >> m_interval;
        return;
    case Weekly:
        stream >> interval >> m_weekdayMask;
        break;
    case Monthly:
        stream >> interval >> m_monthlyType;
        if (m_monthlyType == MonthlyByWeek)
            stream >> m_week >> m_weekday;
        else if (m_monthlyType == MonthlyByDays)
            stream >> m_dayMask;
        break;
    case Yearly:
        stream >> interval >> m_monthMask >> m_yearlyType;
        if (m_yearlyType == YearlyByDate)
            stream >> m_monthDay;
        else if (m_yearlyType == YearlyByWeek)
            stream >> m_week >> m_weekday;
        break;
    default:
        return;
    }
    m_interval = interval;
}

void DaliTestSchedule::save(OutStream &stream) const
{
    stream << m_hour << m_minute << m_recurrence;
    switch (m_recurrence) {
    case Daily:
        stream << m_interval;
        break;
    case Weekly:
        stream << quint8(m_interval) << m_weekdayMask;
        break;
    case Monthly:
        stream << quint8(m_interval) << m_monthlyType;
        if (m_monthlyType == MonthlyByWeek)
            stream << m_week << m_weekday;
        else if (m_monthlyType == MonthlyByDays)
            stream << m_dayMask;
        break;
    case Yearly:
        stream << quint8(m_interval) << m_monthMask << m_yearlyType;
        if (m_yearlyType == YearlyByDate)
            stream << m_monthDay;
        else if (m_yearlyType == YearlyByWeek)
            stream << m_week << m_weekday;
        break;
    default:
        break;
    }
}
