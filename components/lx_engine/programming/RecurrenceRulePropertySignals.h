#pragma once

// The change signals of the properties of one recurrence rule being edited:
// one signal per property, each carrying the property's new value. Held by a
// RecurrenceRulePropertyInterface, which emits them; the editing widgets
// listen to them to show the rule.
//
// Thread: GUI; owned by value by its property interface (no parent).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include <QtCore/QObject>

namespace Scheduling {

class LX_ENGINE_EXPORT RecurrenceRulePropertySignals : public QObject
{
    Q_OBJECT

public:
    explicit RecurrenceRulePropertySignals(QObject *parent = nullptr);
    ~RecurrenceRulePropertySignals() override;

Q_SIGNALS:
    void typeChanged(Scheduling::RecurrenceType type);
    void weeklyDaysChanged(Scheduling::DayFlags days);
    void monthlyOnWeekDaysChanged(Scheduling::DayFlags days);
    void monthlyOnWeeksChanged(Scheduling::WeekFlags weeks);
    void dayOfMonthChanged(quint8 day);
    void monthsOfYearlyOnDateOfMonthsChanged(Scheduling::MonthFlags months);
    void dayOfYearlyOnDateOfMonthsChanged(quint8 day);
    void frequencyChanged(quint16 frequency);
    void weekDaysOfYearlyOnWeekDaysOfMonthsChanged(Scheduling::DayFlags days);
    void weeksOfYearlyOnWeekDaysOfMonthsChanged(Scheduling::WeekFlags weeks);
    void monthsOfYearlyOnWeekDaysOfMonthsChanged(Scheduling::MonthFlags months);
};

} // namespace Scheduling
