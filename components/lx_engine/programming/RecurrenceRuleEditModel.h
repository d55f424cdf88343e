#pragma once

// The recurrence rule a dialog is editing, behind the property interface
// that the editing widgets use. Besides the rule it remembers, per
// recurrence type, the values last entered for that type (weekdays, weeks,
// days, months and the frequency), so that switching the type away and back
// brings them back instead of the empty payload a plain type change leaves.
//
// Setters do nothing when the value equals what the getter reads. Otherwise
// they change the rule, emit the property signals and then call the matching
// change hook; the hooks are empty here, and dialogs override them to turn
// the edit into an undoable command. setRule() and emitAllChanged() show a
// rule without calling any hook.
//
// A day of the month is 1 to 31 (0 unset); the setters store 32 or more as
// 0, as the rule does, and announce the stored day.
//
// Thread: GUI.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RecurrenceRulePropertyInterface.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include <array>
#include <tuple>
#include <utility>

namespace Scheduling {

class LX_ENGINE_EXPORT RecurrenceRuleEditModel : public RecurrenceRulePropertyInterface
{
public:
    RecurrenceRuleEditModel();
    ~RecurrenceRuleEditModel() override;

    const RecurrenceRule &rule() const { return m_rule; }
    // Shows `rule` without calling a hook. When the type changes, typeChanged
    // is emitted and then the frequency and the new type's payload are
    // announced even when they read as before, so that no widget keeps a
    // value of the rule shown earlier. Otherwise only values that differ are
    // set and announced. The values set are remembered for the type.
    void setRule(const RecurrenceRule &rule);
    // Emits all eleven signals with the current values (type, frequency,
    // then the payload properties); the owner calls it once after making its
    // widgets.
    void emitAllChanged();

    RecurrenceType type() const override;
    // The new type takes the payload and frequency remembered for it (1 for
    // Once, Yearly and types beyond the known ones); emits the payload's
    // signals, frequencyChanged, typeChanged, then calls typeEdited.
    void setType(RecurrenceType type) override;
    DayFlags weeklyDays() const override;
    void setWeeklyDays(DayFlags days) override;
    DayFlags monthlyOnWeekDays() const override;
    void setMonthlyOnWeekDays(DayFlags days) override;
    WeekFlags monthlyOnWeeks() const override;
    void setMonthlyOnWeeks(WeekFlags weeks) override;
    quint8 dayOfMonth() const override;
    void setDayOfMonth(quint8 day) override;
    MonthFlags monthsOfYearlyOnDateOfMonths() const override;
    void setMonthsOfYearlyOnDateOfMonths(MonthFlags months) override;
    quint8 dayOfYearlyOnDateOfMonths() const override;
    void setDayOfYearlyOnDateOfMonths(quint8 day) override;
    quint16 frequency() const override;
    // Remembered for the rule's current type, except Once and Yearly.
    void setFrequency(quint16 frequency) override;
    MonthFlags monthsOfYearlyOnWeekDaysOfMonths() const override;
    void setMonthsOfYearlyOnWeekDaysOfMonths(MonthFlags months) override;
    WeekFlags weeksOfYearlyOnWeekDaysOfMonths() const override;
    void setWeeksOfYearlyOnWeekDaysOfMonths(WeekFlags weeks) override;
    DayFlags weekDaysOfYearlyOnWeekDaysOfMonths() const override;
    void setWeekDaysOfYearlyOnWeekDaysOfMonths(DayFlags days) override;

protected:
    // Called after a setter has changed the rule and emitted its signals.
    virtual void typeEdited(RecurrenceType type);
    virtual void weeklyDaysEdited(DayFlags days);
    virtual void monthlyOnWeekDaysEdited(std::pair<DayFlags, WeekFlags> daysAndWeeks);
    virtual void dayOfMonthEdited(quint8 day);
    virtual void yearlyOnDateOfMonthsEdited(std::pair<MonthFlags, quint8> monthsAndDay);
    virtual void yearlyOnWeekDaysOfMonthsEdited(std::tuple<MonthFlags, DayFlags, WeekFlags> monthsDaysAndWeeks);
    virtual void frequencyEdited(quint16 frequency);

private:
    // The remembered frequency's slot for `type`; -1 for the types without
    // one.
    static int frequencySlot(RecurrenceType type);
    // Put the remembered parts of a compound value into the rule and
    // announce each part.
    void showMonthlyOnWeekDays();
    void showYearlyOnDateOfMonths();
    void showYearlyOnWeekDaysOfMonths();
    // After a remembered part changed: show the value and hand the edit to
    // the hook.
    void commitMonthlyOnWeekDays();
    void commitYearlyOnDateOfMonths();
    void commitYearlyOnWeekDaysOfMonths();

    RecurrenceRule m_rule;
    DayFlags m_lastWeeklyDays = DayFlag::Monday;
    DayFlags m_lastMonthlyOnWeekDays = DayFlag::Monday;
    WeekFlags m_lastMonthlyOnWeeks = WeekFlag::First;
    quint8 m_lastDayOfMonth = 0;
    MonthFlags m_lastYearlyDateMonths;
    quint8 m_lastYearlyDateDay = 1;
    MonthFlags m_lastYearlyDayMonths;
    DayFlags m_lastYearlyDayWeekDays = DayFlag::Monday;
    WeekFlags m_lastYearlyDayWeeks = WeekFlag::First;
    // Daily, Weekly, Monthly (by date), Monthly (by day), Yearly (by date),
    // Yearly (by day).
    std::array<quint16, 6> m_lastFrequency{1, 1, 1, 1, 1, 1};
};

} // namespace Scheduling
