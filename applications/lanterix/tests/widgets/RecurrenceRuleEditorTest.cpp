#include "applications/lanterix/widgets/RecurrenceRuleEditor.h"

#include "components/lx_engine/programming/RecurrenceRuleEditModel.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

#include <memory>
#include <vector>

using namespace Scheduling;

namespace {

// The editor's widgets over one edit model, as a dialog would hold them.
struct EditorFixture
{
    RecurrenceRuleEditModel model;
    RecurrenceRuleEditor editor{&model};
    QComboBox *type = editor.createTypeComboBox(nullptr);
    QSpinBox *frequency = editor.createFrequencySpinBox(nullptr);
    QComboBox *monthlyDay = editor.createMonthlyWeekDayComboBox(nullptr);
    QComboBox *monthlyWeek = editor.createMonthlyWeekComboBox(nullptr);
    QComboBox *yearlyDay = editor.createYearlyWeekDayComboBox(nullptr);
    QComboBox *yearlyWeek = editor.createYearlyWeekComboBox(nullptr);

    EditorFixture() { model.emitAllChanged(); }

    // What a user does: pick the item whose data is `value`.
    template <class T>
    static void pick(QComboBox *combo, T value)
    {
        const int index = combo->findData(QVariant::fromValue(value));
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
    }
    template <class T>
    static T shown(QComboBox *combo)
    {
        return combo->currentData().value<T>();
    }
};

std::vector<DayFlag> listedDays(QComboBox *combo)
{
    std::vector<DayFlag> days;
    for (int i = 0; i < combo->count(); ++i) {
        days.push_back(combo->itemData(i).value<DayFlag>());
        EXPECT_EQ(combo->itemText(i), dayFlagName(days.back()));
        EXPECT_TRUE(combo->itemIcon(i).isNull());
    }
    return days;
}

} // namespace

TEST(RecurrenceRuleEditor, ShowsTheRuleAfterEmitAllChanged)
{
    EditorFixture f;
    EXPECT_EQ(f.type->count(), 8);
    EXPECT_EQ(EditorFixture::shown<RecurrenceType>(f.type), RecurrenceType::Once);
    EXPECT_EQ(f.frequency->value(), 1);
    // A Once rule has no weekday or week: the combos select nothing.
    EXPECT_EQ(f.monthlyDay->currentIndex(), -1);
    EXPECT_EQ(f.yearlyWeek->currentIndex(), -1);
    EXPECT_EQ(f.type->parentWidget(), &f.editor);
}

// Widget edits reach the model, and values entered for a type come back in
// the widgets after switching the type away and back.
TEST(RecurrenceRuleEditor, RemembersValuesPerTypeThroughTheWidgets)
{
    EditorFixture f;
    QSignalSpy types(&f.model.propertySignals(), &RecurrenceRulePropertySignals::typeChanged);

    EditorFixture::pick(f.type, RecurrenceType::MonthlyByDay);
    ASSERT_EQ(f.model.type(), RecurrenceType::MonthlyByDay);
    ASSERT_EQ(types.count(), 1);
    // The remembered defaults show at once.
    EXPECT_EQ(EditorFixture::shown<DayFlag>(f.monthlyDay), DayFlag::Monday);
    EXPECT_EQ(EditorFixture::shown<WeekFlag>(f.monthlyWeek), WeekFlag::First);

    EditorFixture::pick(f.monthlyDay, DayFlag::Friday);
    EditorFixture::pick(f.monthlyWeek, WeekFlag::Last);
    f.frequency->setValue(3);
    EXPECT_EQ(f.model.rule().monthlyOnWeekDays(), std::make_pair(DayFlags(DayFlag::Friday), WeekFlags(WeekFlag::Last)));
    EXPECT_EQ(f.model.frequency(), 3);

    EditorFixture::pick(f.type, RecurrenceType::Daily);
    EXPECT_EQ(f.frequency->value(), 1);
    f.frequency->setValue(7);
    EditorFixture::pick(f.type, RecurrenceType::YearlyByDay);
    EditorFixture::pick(f.yearlyDay, DayFlag::Sunday);
    EditorFixture::pick(f.yearlyWeek, WeekFlag::Second);

    EditorFixture::pick(f.type, RecurrenceType::MonthlyByDay);
    EXPECT_EQ(EditorFixture::shown<DayFlag>(f.monthlyDay), DayFlag::Friday);
    EXPECT_EQ(EditorFixture::shown<WeekFlag>(f.monthlyWeek), WeekFlag::Last);
    EXPECT_EQ(f.frequency->value(), 3);
    EXPECT_EQ(f.model.rule().monthlyOnWeekDays(), std::make_pair(DayFlags(DayFlag::Friday), WeekFlags(WeekFlag::Last)));

    EditorFixture::pick(f.type, RecurrenceType::Daily);
    EXPECT_EQ(f.frequency->value(), 7);
    EditorFixture::pick(f.type, RecurrenceType::YearlyByDay);
    EXPECT_EQ(EditorFixture::shown<DayFlag>(f.yearlyDay), DayFlag::Sunday);
    EXPECT_EQ(EditorFixture::shown<WeekFlag>(f.yearlyWeek), WeekFlag::Second);
    EXPECT_EQ(types.count(), 6);
}

// Model changes reach the widgets without being fed back as edits.
TEST(RecurrenceRuleEditor, ModelChangesReachTheWidgetsWithoutFeedback)
{
    EditorFixture f;
    f.model.setType(RecurrenceType::MonthlyByDay);
    QSignalSpy dayEdits(f.monthlyDay, &QComboBox::currentIndexChanged);
    QSignalSpy monthlyChanges(&f.model.propertySignals(), &RecurrenceRulePropertySignals::monthlyOnWeekDaysChanged);

    f.model.setMonthlyOnWeekDays(DayFlag::Wednesday);
    EXPECT_EQ(EditorFixture::shown<DayFlag>(f.monthlyDay), DayFlag::Wednesday);
    // Two days are no single item: nothing selected, and the model keeps both.
    f.model.setMonthlyOnWeekDays(DayFlag::Monday | DayFlag::Friday);
    EXPECT_EQ(f.monthlyDay->currentIndex(), -1);
    EXPECT_EQ(f.model.monthlyOnWeekDays(), DayFlag::Monday | DayFlag::Friday);
    EXPECT_EQ(dayEdits.count(), 0);
    EXPECT_EQ(monthlyChanges.count(), 2);

    RecurrenceRule rule;
    rule.setWeeklyDays(DayFlag::Monday);
    rule.setFrequency(12);
    f.model.setRule(rule);
    EXPECT_EQ(EditorFixture::shown<RecurrenceType>(f.type), RecurrenceType::Weekly);
    EXPECT_EQ(f.frequency->value(), 12);
}

TEST(RecurrenceRuleEditor, ComboBoxesListTheGivenChoicesInBitOrder)
{
    RecurrenceRuleEditModel model;
    RecurrenceRuleEditor editor(&model);
    QWidget holder;

    EXPECT_EQ(listedDays(editor.createMonthlyWeekDayComboBox(&holder)),
              (std::vector<DayFlag>{DayFlag::Monday, DayFlag::Tuesday, DayFlag::Wednesday, DayFlag::Thursday,
                                    DayFlag::Friday, DayFlag::Saturday, DayFlag::Sunday}));
    QComboBox *some = editor.createYearlyWeekDayComboBox(&holder, DayFlag::Wednesday | DayFlag::Monday);
    EXPECT_EQ(listedDays(some), (std::vector<DayFlag>{DayFlag::Monday, DayFlag::Wednesday}));
    EXPECT_EQ(some->parentWidget(), &holder);

    QComboBox *weeks = editor.createMonthlyWeekComboBox(&holder, WeekFlag::Last | WeekFlag::Second);
    ASSERT_EQ(weeks->count(), 2);
    EXPECT_EQ(weeks->itemData(0).value<WeekFlag>(), WeekFlag::Second);
    EXPECT_EQ(weeks->itemText(1), weekFlagName(WeekFlag::Last));
    EXPECT_EQ(editor.createYearlyWeekComboBox(&holder)->count(), 5);

    // A type combo limited to Once and Daily shows nothing for Weekly.
    QComboBox *types = editor.createTypeComboBox(&holder, {RecurrenceType::Once, RecurrenceType::Daily});
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(1), recurrenceTypeName(RecurrenceType::Daily));
    model.setType(RecurrenceType::Daily);
    EXPECT_EQ(types->currentIndex(), 1);
    model.setType(RecurrenceType::Weekly);
    EXPECT_EQ(types->currentIndex(), -1);
    EXPECT_EQ(model.type(), RecurrenceType::Weekly);
}
