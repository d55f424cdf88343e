#include "components/lx_engine/programming/RecurrenceRuleEditModel.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtTest/QSignalSpy>

#include <functional>
#include <string>
#include <vector>

using namespace Scheduling;

namespace {

// Records every signal of the model, with its value, and every hook call,
// in the order they happen.
class RecordingModel : public RecurrenceRuleEditModel
{
public:
    RecordingModel()
    {
        RecurrenceRulePropertySignals &s = propertySignals();
        auto record = [this](const char *name, auto value) {
            log << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(value);
        };
        QObject::connect(&s, &RecurrenceRulePropertySignals::typeChanged, &s,
                         [=](RecurrenceType t) { record("type", int(t)); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::frequencyChanged, &s,
                         [=](quint16 f) { record("frequency", f); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::weeklyDaysChanged, &s,
                         [=](DayFlags d) { record("weeklyDays", d.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::monthlyOnWeekDaysChanged, &s,
                         [=](DayFlags d) { record("monthlyDays", d.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::monthlyOnWeeksChanged, &s,
                         [=](WeekFlags w) { record("monthlyWeeks", w.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::dayOfMonthChanged, &s,
                         [=](quint8 n) { record("dayOfMonth", n); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::monthsOfYearlyOnDateOfMonthsChanged, &s,
                         [=](MonthFlags m) { record("yearlyDateMonths", m.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::dayOfYearlyOnDateOfMonthsChanged, &s,
                         [=](quint8 n) { record("yearlyDateDay", n); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::monthsOfYearlyOnWeekDaysOfMonthsChanged, &s,
                         [=](MonthFlags m) { record("yearlyDayMonths", m.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::weeksOfYearlyOnWeekDaysOfMonthsChanged, &s,
                         [=](WeekFlags w) { record("yearlyDayWeeks", w.toInt()); });
        QObject::connect(&s, &RecurrenceRulePropertySignals::weekDaysOfYearlyOnWeekDaysOfMonthsChanged, &s,
                         [=](DayFlags d) { record("yearlyDayDays", d.toInt()); });
    }

    QStringList log;

protected:
    void typeEdited(RecurrenceType t) override { log << QStringLiteral("typeEdited(%1)").arg(int(t)); }
    void weeklyDaysEdited(DayFlags d) override { log << QStringLiteral("weeklyDaysEdited(%1)").arg(d.toInt()); }
    void monthlyOnWeekDaysEdited(std::pair<DayFlags, WeekFlags> p) override
    {
        log << QStringLiteral("monthlyEdited(%1,%2)").arg(p.first.toInt()).arg(p.second.toInt());
    }
    void dayOfMonthEdited(quint8 n) override { log << QStringLiteral("dayOfMonthEdited(%1)").arg(n); }
    void yearlyOnDateOfMonthsEdited(std::pair<MonthFlags, quint8> p) override
    {
        log << QStringLiteral("yearlyDateEdited(%1,%2)").arg(p.first.toInt()).arg(p.second);
    }
    void yearlyOnWeekDaysOfMonthsEdited(std::tuple<MonthFlags, DayFlags, WeekFlags> t) override
    {
        log << QStringLiteral("yearlyDayEdited(%1,%2,%3)")
                   .arg(std::get<0>(t).toInt())
                   .arg(std::get<1>(t).toInt())
                   .arg(std::get<2>(t).toInt());
    }
    void frequencyEdited(quint16 f) override { log << QStringLiteral("frequencyEdited(%1)").arg(f); }
};

RecurrenceRule weekly(DayFlags days, quint16 frequency)
{
    RecurrenceRule rule;
    rule.setWeeklyDays(days);
    rule.setFrequency(frequency);
    return rule;
}

} // namespace

// Values entered for one type come back when the type is switched away and
// back, through the model's own setters.
TEST(RecurrenceRuleEditModel, RemembersValuesPerType)
{
    struct Case
    {
        const char *name;
        RecurrenceType type;
        std::function<void(RecurrenceRuleEditModel &)> enter;
        RecurrenceType away;
        std::function<void(const RecurrenceRule &)> check;
    };
    const std::vector<Case> cases = {
        {"weekly days and frequency survive Daily", RecurrenceType::Weekly,
         [](RecurrenceRuleEditModel &m) {
             m.setWeeklyDays(DayFlag::Tuesday | DayFlag::Friday);
             m.setFrequency(2);
         },
         RecurrenceType::Daily,
         [](const RecurrenceRule &r) {
             EXPECT_EQ(r.weeklyDays(), DayFlag::Tuesday | DayFlag::Friday);
             EXPECT_EQ(r.frequency(), 2);
         }},
        {"daily frequency survives Weekly", RecurrenceType::Daily, [](RecurrenceRuleEditModel &m) { m.setFrequency(3); },
         RecurrenceType::Weekly, [](const RecurrenceRule &r) { EXPECT_EQ(r.frequency(), 3); }},
        {"monthly pair survives Once", RecurrenceType::MonthlyByDay,
         [](RecurrenceRuleEditModel &m) {
             m.setMonthlyOnWeekDays(DayFlag::Thursday);
             m.setMonthlyOnWeeks(WeekFlag::Last);
             m.setFrequency(6);
         },
         RecurrenceType::Once,
         [](const RecurrenceRule &r) {
             EXPECT_EQ(r.monthlyOnWeekDays(), std::make_pair(DayFlags(DayFlag::Thursday), WeekFlags(WeekFlag::Last)));
             EXPECT_EQ(r.frequency(), 6);
         }},
        {"day of month survives the other monthly type", RecurrenceType::MonthlyByDate,
         [](RecurrenceRuleEditModel &m) {
             m.setDayOfMonth(17);
             m.setFrequency(4);
         },
         RecurrenceType::MonthlyByDay,
         [](const RecurrenceRule &r) {
             EXPECT_EQ(r.dayOfMonth(), 17);
             EXPECT_EQ(r.frequency(), 4);
         }},
        {"yearly date survives Yearly", RecurrenceType::YearlyByDate,
         [](RecurrenceRuleEditModel &m) {
             m.setMonthsOfYearlyOnDateOfMonths(MonthFlag::March);
             m.setDayOfYearlyOnDateOfMonths(9);
         },
         RecurrenceType::Yearly,
         [](const RecurrenceRule &r) {
             EXPECT_EQ(r.yearlyOnDateOfMonths(), std::make_pair(MonthFlags(MonthFlag::March), quint8(9)));
         }},
        {"yearly triple survives the yearly date type", RecurrenceType::YearlyByDay,
         [](RecurrenceRuleEditModel &m) {
             m.setMonthsOfYearlyOnWeekDaysOfMonths(MonthFlag::June | MonthFlag::July);
             m.setWeekDaysOfYearlyOnWeekDaysOfMonths(DayFlag::Sunday);
             m.setWeeksOfYearlyOnWeekDaysOfMonths(WeekFlag::Second);
             m.setFrequency(2);
         },
         RecurrenceType::YearlyByDate,
         [](const RecurrenceRule &r) {
             EXPECT_EQ(r.yearlyOnWeekDaysOfMonths(),
                       std::make_tuple(MonthFlag::June | MonthFlag::July, DayFlags(DayFlag::Sunday),
                                       WeekFlags(WeekFlag::Second)));
             EXPECT_EQ(r.frequency(), 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecurrenceRuleEditModel model;
        model.setType(c.type);
        c.enter(model);
        model.setType(c.away);
        ASSERT_EQ(model.type(), c.away);
        model.setType(c.type);
        EXPECT_EQ(model.type(), c.type);
        c.check(model.rule());
    }
}

TEST(RecurrenceRuleEditModel, NewTypeStartsFromDefaultsAndOnceHasFrequencyOne)
{
    RecordingModel model;
    model.setType(RecurrenceType::Daily);
    model.setFrequency(3);
    model.setType(RecurrenceType::Once);
    EXPECT_EQ(model.frequency(), 1);
    // Once keeps no frequency of its own: Daily still has its 3.
    model.setFrequency(5);
    model.setType(RecurrenceType::Daily);
    EXPECT_EQ(model.frequency(), 3);

    // The remembered defaults of a type never entered: Monday, First week.
    model.setType(RecurrenceType::MonthlyByDay);
    EXPECT_EQ(model.rule().monthlyOnWeekDays(), std::make_pair(DayFlags(DayFlag::Monday), WeekFlags(WeekFlag::First)));
    EXPECT_EQ(model.frequency(), 1);
    model.setType(RecurrenceType::YearlyByDate);
    EXPECT_EQ(model.rule().yearlyOnDateOfMonths(), std::make_pair(MonthFlags(), quint8(1)));
}

TEST(RecurrenceRuleEditModel, SetTypeAnnouncesPayloadFrequencyTypeThenCallsTheHook)
{
    RecordingModel model;
    model.setType(RecurrenceType::YearlyByDay);
    EXPECT_EQ(model.log, QStringList({"yearlyDayMonths(0)", "yearlyDayWeeks(1)", "yearlyDayDays(1)", "frequency(1)",
                                      "type(7)", "typeEdited(7)"}));

    model.log.clear();
    model.setType(RecurrenceType::Yearly);
    EXPECT_EQ(model.log, QStringList({"frequency(1)", "type(5)", "typeEdited(5)"}));

    model.log.clear();
    model.setType(RecurrenceType::Yearly);
    EXPECT_TRUE(model.log.isEmpty());
}

// A setter given what its getter already reads does nothing at all.
TEST(RecurrenceRuleEditModel, UnchangedValuesEmitNothingAndCallNoHook)
{
    struct Case
    {
        const char *name;
        RecurrenceRule start;
        std::function<void(RecurrenceRuleEditModel &)> set;
    };
    RecurrenceRule daily;
    daily.setType(RecurrenceType::Daily);
    RecurrenceRule monthlyByDate;
    monthlyByDate.setDayOfMonth(0);
    RecurrenceRule monthlyByDay;
    monthlyByDay.setMonthlyOnWeekDays(DayFlag::Friday, WeekFlag::Third);

    const std::vector<Case> cases = {
        {"same weekly days", weekly(DayFlag::Monday, 1),
         [](RecurrenceRuleEditModel &m) { m.setWeeklyDays(DayFlag::Monday); }},
        {"empty weekly days on a Daily rule", daily, [](RecurrenceRuleEditModel &m) { m.setWeeklyDays({}); }},
        {"same frequency", weekly(DayFlag::Monday, 4), [](RecurrenceRuleEditModel &m) { m.setFrequency(4); }},
        {"same type", daily, [](RecurrenceRuleEditModel &m) { m.setType(RecurrenceType::Daily); }},
        {"same monthly week", monthlyByDay, [](RecurrenceRuleEditModel &m) { m.setMonthlyOnWeeks(WeekFlag::Third); }},
        {"empty yearly months on a weekly rule", weekly(DayFlag::Monday, 1),
         [](RecurrenceRuleEditModel &m) { m.setMonthsOfYearlyOnWeekDaysOfMonths({}); }},
        // Hostile: a day the rule cannot hold is stored as 0, which it has.
        {"day 40 on a rule with day 0", monthlyByDate, [](RecurrenceRuleEditModel &m) { m.setDayOfMonth(40); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingModel model;
        model.setRule(c.start);
        model.log.clear();
        c.set(model);
        EXPECT_TRUE(model.log.isEmpty()) << model.log.join(' ').toStdString();
        EXPECT_EQ(model.rule(), c.start);
    }
}

// Setters of a pair or triple set the whole remembered group, announce all
// of its values in a fixed order and hand the group to the hook.
TEST(RecurrenceRuleEditModel, GroupSettersAnnounceTheWholeGroup)
{
    RecordingModel model;
    model.setType(RecurrenceType::MonthlyByDay);
    model.log.clear();
    model.setMonthlyOnWeeks(WeekFlag::Third);
    EXPECT_EQ(model.log, QStringList({"monthlyDays(1)", "monthlyWeeks(4)", "monthlyEdited(1,4)"}));

    model.setType(RecurrenceType::YearlyByDate);
    model.log.clear();
    model.setDayOfYearlyOnDateOfMonths(12);
    EXPECT_EQ(model.log, QStringList({"yearlyDateMonths(0)", "yearlyDateDay(12)", "yearlyDateEdited(0,12)"}));

    model.setType(RecurrenceType::YearlyByDay);
    model.log.clear();
    model.setWeekDaysOfYearlyOnWeekDaysOfMonths(DayFlag::Wednesday | DayFlag::Saturday);
    EXPECT_EQ(model.log,
              QStringList({"yearlyDayMonths(0)", "yearlyDayWeeks(1)", "yearlyDayDays(36)", "yearlyDayEdited(0,36,1)"}));
    EXPECT_EQ(model.weekDaysOfYearlyOnWeekDaysOfMonths(), DayFlag::Wednesday | DayFlag::Saturday);

    model.setType(RecurrenceType::MonthlyByDate);
    model.log.clear();
    model.setDayOfMonth(31);
    model.setFrequency(2);
    EXPECT_EQ(model.log, QStringList({"dayOfMonth(31)", "dayOfMonthEdited(31)", "frequency(2)", "frequencyEdited(2)"}));
}

TEST(RecurrenceRuleEditModel, SetRuleCallsNoHookAndRemembersWhatItShows)
{
    RecordingModel model;
    model.setRule(weekly(DayFlag::Wednesday, 4));
    EXPECT_EQ(model.log, QStringList({"type(2)", "frequency(4)", "weeklyDays(4)"}));
    EXPECT_EQ(model.rule(), weekly(DayFlag::Wednesday, 4));

    // Same type: only what differs is announced.
    model.log.clear();
    model.setRule(weekly(DayFlag::Wednesday, 5));
    EXPECT_EQ(model.log, QStringList({"frequency(5)"}));

    // A new type whose values equal those of a reset rule is still
    // announced in full, so that the spin box does not keep showing 5.
    model.log.clear();
    RecurrenceRule daily;
    daily.setType(RecurrenceType::Daily);
    model.setRule(daily);
    EXPECT_EQ(model.log, QStringList({"type(1)", "frequency(1)"}));

    model.setType(RecurrenceType::Weekly);
    EXPECT_EQ(model.rule(), weekly(DayFlag::Wednesday, 5));
}

TEST(RecurrenceRuleEditModel, EmitAllChangedAnnouncesEveryPropertyInOrder)
{
    RecordingModel model;
    RecurrenceRule rule;
    rule.setYearlyOnWeekDaysOfMonths(MonthFlag::May, DayFlag::Tuesday, WeekFlag::Fourth);
    rule.setFrequency(3);
    model.setRule(rule);
    model.log.clear();

    QSignalSpy frequencies(&model.propertySignals(), &RecurrenceRulePropertySignals::frequencyChanged);
    model.emitAllChanged();
    EXPECT_EQ(model.log, QStringList({"type(7)", "frequency(3)", "weeklyDays(0)", "monthlyDays(0)", "monthlyWeeks(0)",
                                      "dayOfMonth(0)", "yearlyDateMonths(0)", "yearlyDateDay(0)", "yearlyDayMonths(16)",
                                      "yearlyDayWeeks(8)", "yearlyDayDays(2)"}));
    ASSERT_EQ(frequencies.count(), 1);
    EXPECT_EQ(frequencies.at(0).at(0).value<quint16>(), 3);
}
