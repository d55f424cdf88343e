#include "components/lx_engine/programming/RecurrenceRuleEditModel.h"

namespace {

constexpr quint8 kDaysOfMonth = 32;

// The rule keeps only days below 32; the model remembers and announces what
// the rule keeps.
quint8 boundedDay(quint8 day)
{
    return day < kDaysOfMonth ? day : 0;
}

} // namespace

namespace Scheduling {

RecurrenceRuleEditModel::RecurrenceRuleEditModel() = default;

RecurrenceRuleEditModel::~RecurrenceRuleEditModel() = default;

int RecurrenceRuleEditModel::frequencySlot(RecurrenceType type)
{
    switch (type) {
    case RecurrenceType::Daily:
        return 0;
    case RecurrenceType::Weekly:
        return 1;
    case RecurrenceType::MonthlyByDate:
        return 2;
    case RecurrenceType::MonthlyByDay:
        return 3;
    case RecurrenceType::YearlyByDate:
        return 4;
    case RecurrenceType::YearlyByDay:
        return 5;
    case RecurrenceType::Once:
    case RecurrenceType::Yearly:
    default:
        return -1;
    }
}

void RecurrenceRuleEditModel::showMonthlyOnWeekDays()
{
    m_rule.setMonthlyOnWeekDays(m_lastMonthlyOnWeekDays, m_lastMonthlyOnWeeks);
    Q_EMIT propertySignals().monthlyOnWeekDaysChanged(m_lastMonthlyOnWeekDays);
    Q_EMIT propertySignals().monthlyOnWeeksChanged(m_lastMonthlyOnWeeks);
}

void RecurrenceRuleEditModel::showYearlyOnDateOfMonths()
{
    m_rule.setYearlyOnDateOfMonths(m_lastYearlyDateMonths, m_lastYearlyDateDay);
    Q_EMIT propertySignals().monthsOfYearlyOnDateOfMonthsChanged(m_lastYearlyDateMonths);
    Q_EMIT propertySignals().dayOfYearlyOnDateOfMonthsChanged(m_lastYearlyDateDay);
}

void RecurrenceRuleEditModel::showYearlyOnWeekDaysOfMonths()
{
    m_rule.setYearlyOnWeekDaysOfMonths(m_lastYearlyDayMonths, m_lastYearlyDayWeekDays, m_lastYearlyDayWeeks);
    Q_EMIT propertySignals().monthsOfYearlyOnWeekDaysOfMonthsChanged(m_lastYearlyDayMonths);
    Q_EMIT propertySignals().weeksOfYearlyOnWeekDaysOfMonthsChanged(m_lastYearlyDayWeeks);
    Q_EMIT propertySignals().weekDaysOfYearlyOnWeekDaysOfMonthsChanged(m_lastYearlyDayWeekDays);
}

void RecurrenceRuleEditModel::commitMonthlyOnWeekDays()
{
    showMonthlyOnWeekDays();
    monthlyOnWeekDaysEdited({m_lastMonthlyOnWeekDays, m_lastMonthlyOnWeeks});
}

void RecurrenceRuleEditModel::commitYearlyOnDateOfMonths()
{
    showYearlyOnDateOfMonths();
    yearlyOnDateOfMonthsEdited({m_lastYearlyDateMonths, m_lastYearlyDateDay});
}

void RecurrenceRuleEditModel::commitYearlyOnWeekDaysOfMonths()
{
    showYearlyOnWeekDaysOfMonths();
    yearlyOnWeekDaysOfMonthsEdited({m_lastYearlyDayMonths, m_lastYearlyDayWeekDays, m_lastYearlyDayWeeks});
}

void RecurrenceRuleEditModel::setRule(const RecurrenceRule &rule)
{
    // After a type change the widgets of the new type's values may still show
    // those of the rule shown before: announce them whether they differ from
    // the reset rule or not.
    const bool typeChanged = rule.type() != m_rule.type();
    if (typeChanged) {
        m_rule.setType(rule.type());
        Q_EMIT propertySignals().typeChanged(rule.type());
    }
    if (typeChanged || rule.frequency() != m_rule.frequency()) {
        const int slot = frequencySlot(rule.type());
        if (slot >= 0)
            m_lastFrequency[std::size_t(slot)] = rule.frequency();
        m_rule.setFrequency(rule.frequency());
        Q_EMIT propertySignals().frequencyChanged(rule.frequency());
    }

    switch (rule.type()) {
    case RecurrenceType::Weekly:
        if (typeChanged || rule.weeklyDays() != m_rule.weeklyDays()) {
            m_lastWeeklyDays = rule.weeklyDays();
            m_rule.setWeeklyDays(m_lastWeeklyDays);
            Q_EMIT propertySignals().weeklyDaysChanged(m_lastWeeklyDays);
        }
        break;
    case RecurrenceType::MonthlyByDay:
        if (typeChanged || rule.monthlyOnWeekDays() != m_rule.monthlyOnWeekDays()) {
            std::tie(m_lastMonthlyOnWeekDays, m_lastMonthlyOnWeeks) = rule.monthlyOnWeekDays();
            showMonthlyOnWeekDays();
        }
        break;
    case RecurrenceType::MonthlyByDate:
        if (typeChanged || rule.dayOfMonth() != m_rule.dayOfMonth()) {
            m_lastDayOfMonth = rule.dayOfMonth();
            m_rule.setDayOfMonth(m_lastDayOfMonth);
            Q_EMIT propertySignals().dayOfMonthChanged(m_lastDayOfMonth);
        }
        break;
    case RecurrenceType::YearlyByDate:
        if (typeChanged || rule.yearlyOnDateOfMonths() != m_rule.yearlyOnDateOfMonths()) {
            std::tie(m_lastYearlyDateMonths, m_lastYearlyDateDay) = rule.yearlyOnDateOfMonths();
            showYearlyOnDateOfMonths();
        }
        break;
    case RecurrenceType::YearlyByDay:
        if (typeChanged || rule.yearlyOnWeekDaysOfMonths() != m_rule.yearlyOnWeekDaysOfMonths()) {
            std::tie(m_lastYearlyDayMonths, m_lastYearlyDayWeekDays, m_lastYearlyDayWeeks) =
                rule.yearlyOnWeekDaysOfMonths();
            showYearlyOnWeekDaysOfMonths();
        }
        break;
    case RecurrenceType::Once:
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
    default:
        break;
    }
}

void RecurrenceRuleEditModel::emitAllChanged()
{
    RecurrenceRulePropertySignals &out = propertySignals();
    Q_EMIT out.typeChanged(type());
    Q_EMIT out.frequencyChanged(frequency());
    Q_EMIT out.weeklyDaysChanged(weeklyDays());
    Q_EMIT out.monthlyOnWeekDaysChanged(monthlyOnWeekDays());
    Q_EMIT out.monthlyOnWeeksChanged(monthlyOnWeeks());
    Q_EMIT out.dayOfMonthChanged(dayOfMonth());
    Q_EMIT out.monthsOfYearlyOnDateOfMonthsChanged(monthsOfYearlyOnDateOfMonths());
    Q_EMIT out.dayOfYearlyOnDateOfMonthsChanged(dayOfYearlyOnDateOfMonths());
    Q_EMIT out.monthsOfYearlyOnWeekDaysOfMonthsChanged(monthsOfYearlyOnWeekDaysOfMonths());
    Q_EMIT out.weeksOfYearlyOnWeekDaysOfMonthsChanged(weeksOfYearlyOnWeekDaysOfMonths());
    Q_EMIT out.weekDaysOfYearlyOnWeekDaysOfMonthsChanged(weekDaysOfYearlyOnWeekDaysOfMonths());
}

RecurrenceType RecurrenceRuleEditModel::type() const
{
    return m_rule.type();
}

void RecurrenceRuleEditModel::setType(RecurrenceType type)
{
    if (type == m_rule.type())
        return;

    switch (type) {
    case RecurrenceType::Weekly:
        m_rule.setWeeklyDays(m_lastWeeklyDays);
        Q_EMIT propertySignals().weeklyDaysChanged(m_lastWeeklyDays);
        break;
    case RecurrenceType::MonthlyByDay:
        showMonthlyOnWeekDays();
        break;
    case RecurrenceType::MonthlyByDate:
        m_rule.setDayOfMonth(m_lastDayOfMonth);
        Q_EMIT propertySignals().dayOfMonthChanged(m_lastDayOfMonth);
        break;
    case RecurrenceType::YearlyByDate:
        showYearlyOnDateOfMonths();
        break;
    case RecurrenceType::YearlyByDay:
        showYearlyOnWeekDaysOfMonths();
        break;
    case RecurrenceType::Once:
    case RecurrenceType::Daily:
    case RecurrenceType::Yearly:
    default:
        break;
    }
    m_rule.setType(type);

    const int slot = frequencySlot(type);
    const quint16 frequency = slot >= 0 ? m_lastFrequency[std::size_t(slot)] : quint16(1);
    m_rule.setFrequency(frequency);
    Q_EMIT propertySignals().frequencyChanged(frequency);

    Q_EMIT propertySignals().typeChanged(type);
    typeEdited(type);
}

DayFlags RecurrenceRuleEditModel::weeklyDays() const
{
    return m_rule.weeklyDays();
}

void RecurrenceRuleEditModel::setWeeklyDays(DayFlags days)
{
    if (days == weeklyDays())
        return;
    m_lastWeeklyDays = days;
    m_rule.setWeeklyDays(days);
    Q_EMIT propertySignals().weeklyDaysChanged(days);
    weeklyDaysEdited(days);
}

DayFlags RecurrenceRuleEditModel::monthlyOnWeekDays() const
{
    return m_rule.monthlyOnWeekDays().first;
}

void RecurrenceRuleEditModel::setMonthlyOnWeekDays(DayFlags days)
{
    if (days == monthlyOnWeekDays())
        return;
    m_lastMonthlyOnWeekDays = days;
    commitMonthlyOnWeekDays();
}

WeekFlags RecurrenceRuleEditModel::monthlyOnWeeks() const
{
    return m_rule.monthlyOnWeeks();
}

void RecurrenceRuleEditModel::setMonthlyOnWeeks(WeekFlags weeks)
{
    if (weeks == monthlyOnWeeks())
        return;
    m_lastMonthlyOnWeeks = weeks;
    commitMonthlyOnWeekDays();
}

quint8 RecurrenceRuleEditModel::dayOfMonth() const
{
    return m_rule.dayOfMonth();
}

void RecurrenceRuleEditModel::setDayOfMonth(quint8 day)
{
    day = boundedDay(day);
    if (day == dayOfMonth())
        return;
    m_lastDayOfMonth = day;
    m_rule.setDayOfMonth(day);
    Q_EMIT propertySignals().dayOfMonthChanged(day);
    dayOfMonthEdited(day);
}

MonthFlags RecurrenceRuleEditModel::monthsOfYearlyOnDateOfMonths() const
{
    return m_rule.monthsOfYearlyOnDateOfMonths();
}

void RecurrenceRuleEditModel::setMonthsOfYearlyOnDateOfMonths(MonthFlags months)
{
    if (months == monthsOfYearlyOnDateOfMonths())
        return;
    m_lastYearlyDateMonths = months;
    commitYearlyOnDateOfMonths();
}

quint8 RecurrenceRuleEditModel::dayOfYearlyOnDateOfMonths() const
{
    return m_rule.dayOfYearlyOnDateOfMonths();
}

void RecurrenceRuleEditModel::setDayOfYearlyOnDateOfMonths(quint8 day)
{
    day = boundedDay(day);
    if (day == dayOfYearlyOnDateOfMonths())
        return;
    m_lastYearlyDateDay = day;
    commitYearlyOnDateOfMonths();
}

quint16 RecurrenceRuleEditModel::frequency() const
{
    return m_rule.frequency();
}

void RecurrenceRuleEditModel::setFrequency(quint16 frequency)
{
    if (frequency == m_rule.frequency())
        return;
    const int slot = frequencySlot(m_rule.type());
    if (slot >= 0)
        m_lastFrequency[std::size_t(slot)] = frequency;
    m_rule.setFrequency(frequency);
    Q_EMIT propertySignals().frequencyChanged(frequency);
    frequencyEdited(frequency);
}

MonthFlags RecurrenceRuleEditModel::monthsOfYearlyOnWeekDaysOfMonths() const
{
    return m_rule.monthsOfYearlyOnWeekDaysOfMonths();
}

void RecurrenceRuleEditModel::setMonthsOfYearlyOnWeekDaysOfMonths(MonthFlags months)
{
    if (months == monthsOfYearlyOnWeekDaysOfMonths())
        return;
    m_lastYearlyDayMonths = months;
    commitYearlyOnWeekDaysOfMonths();
}

WeekFlags RecurrenceRuleEditModel::weeksOfYearlyOnWeekDaysOfMonths() const
{
    return m_rule.weeksOfYearlyOnWeekDaysOfMonths();
}

void RecurrenceRuleEditModel::setWeeksOfYearlyOnWeekDaysOfMonths(WeekFlags weeks)
{
    if (weeks == weeksOfYearlyOnWeekDaysOfMonths())
        return;
    m_lastYearlyDayWeeks = weeks;
    commitYearlyOnWeekDaysOfMonths();
}

DayFlags RecurrenceRuleEditModel::weekDaysOfYearlyOnWeekDaysOfMonths() const
{
    return m_rule.weekDaysOfYearlyOnWeekDaysOfMonths();
}

void RecurrenceRuleEditModel::setWeekDaysOfYearlyOnWeekDaysOfMonths(DayFlags days)
{
    if (days == weekDaysOfYearlyOnWeekDaysOfMonths())
        return;
    m_lastYearlyDayWeekDays = days;
    commitYearlyOnWeekDaysOfMonths();
}

void RecurrenceRuleEditModel::typeEdited(RecurrenceType) {}

void RecurrenceRuleEditModel::weeklyDaysEdited(DayFlags) {}

void RecurrenceRuleEditModel::monthlyOnWeekDaysEdited(std::pair<DayFlags, WeekFlags>) {}

void RecurrenceRuleEditModel::dayOfMonthEdited(quint8) {}

void RecurrenceRuleEditModel::yearlyOnDateOfMonthsEdited(std::pair<MonthFlags, quint8>) {}

void RecurrenceRuleEditModel::yearlyOnWeekDaysOfMonthsEdited(std::tuple<MonthFlags, DayFlags, WeekFlags>) {}

void RecurrenceRuleEditModel::frequencyEdited(quint16) {}

} // namespace Scheduling
