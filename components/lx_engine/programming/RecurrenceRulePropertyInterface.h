#pragma once

// The properties of one recurrence rule as an editor sees them: a getter and
// a setter per property, and the signals object that announces every change
// (RecurrenceRulePropertySignals). The editing widgets
// (RecurrenceRuleEditor) are bound to this interface only, so a dialog can
// put the rule behind it as it likes (RecurrenceRuleEditModel keeps it in
// memory).
//
// A getter of a property that the rule's current type does not own reads as
// 0 or the empty set. Implementations emit the property's signal whenever a
// setter changes it.
//
// Thread: GUI. Owns its signals object; not copyable.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RecurrenceRulePropertySignals.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

namespace Scheduling {

class LX_ENGINE_EXPORT RecurrenceRulePropertyInterface
{
public:
    RecurrenceRulePropertyInterface();
    virtual ~RecurrenceRulePropertyInterface();
    RecurrenceRulePropertyInterface(const RecurrenceRulePropertyInterface &) = delete;
    RecurrenceRulePropertyInterface &operator=(const RecurrenceRulePropertyInterface &) = delete;

    // Lives as long as the interface; connections to it end with it.
    RecurrenceRulePropertySignals &propertySignals() { return m_signals; }

    virtual RecurrenceType type() const = 0;
    virtual void setType(RecurrenceType type) = 0;
    virtual DayFlags weeklyDays() const = 0;
    virtual void setWeeklyDays(DayFlags days) = 0;
    virtual DayFlags monthlyOnWeekDays() const = 0;
    virtual void setMonthlyOnWeekDays(DayFlags days) = 0;
    virtual WeekFlags monthlyOnWeeks() const = 0;
    virtual void setMonthlyOnWeeks(WeekFlags weeks) = 0;
    virtual quint8 dayOfMonth() const = 0;
    virtual void setDayOfMonth(quint8 day) = 0;
    virtual MonthFlags monthsOfYearlyOnDateOfMonths() const = 0;
    virtual void setMonthsOfYearlyOnDateOfMonths(MonthFlags months) = 0;
    virtual quint8 dayOfYearlyOnDateOfMonths() const = 0;
    virtual void setDayOfYearlyOnDateOfMonths(quint8 day) = 0;
    virtual quint16 frequency() const = 0;
    virtual void setFrequency(quint16 frequency) = 0;
    virtual MonthFlags monthsOfYearlyOnWeekDaysOfMonths() const = 0;
    virtual void setMonthsOfYearlyOnWeekDaysOfMonths(MonthFlags months) = 0;
    virtual WeekFlags weeksOfYearlyOnWeekDaysOfMonths() const = 0;
    virtual void setWeeksOfYearlyOnWeekDaysOfMonths(WeekFlags weeks) = 0;
    virtual DayFlags weekDaysOfYearlyOnWeekDaysOfMonths() const = 0;
    virtual void setWeekDaysOfYearlyOnWeekDaysOfMonths(DayFlags days) = 0;

private:
    RecurrenceRulePropertySignals m_signals;
};

} // namespace Scheduling
