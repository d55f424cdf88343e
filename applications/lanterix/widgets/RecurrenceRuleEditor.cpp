#include "applications/lanterix/widgets/RecurrenceRuleEditor.h"

#include "components/lx_engine/programming/RecurrenceRulePropertyInterface.h"
#include "os/DebugOutput.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QSpinBox>

namespace {

using Scheduling::DayFlag;
using Scheduling::DayFlags;
using Scheduling::WeekFlag;
using Scheduling::WeekFlags;

constexpr int kTypeCount = 8;
constexpr int kDayCount = 7;
constexpr int kWeekCount = 5;

// Selects the item whose data, read as T, equals `value`; none (-1) when no
// item does. Used with the combo's signals blocked.
template <class T, class Value>
void selectItem(QComboBox *combo, Value value)
{
    const QSignalBlocker blocker(combo);
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        if (data.canConvert<T>() && Value(data.value<T>()) == value) {
            found = i;
            break;
        }
    }
    combo->setCurrentIndex(found);
}

// Calls `setter` with the item data of the newly current item; nothing when
// the combo shows no item.
template <class T, class Setter>
void feedEdits(QComboBox *combo, Setter setter)
{
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, setter](int index) {
        if (index < 0)
            return;
        setter(combo->itemData(index).value<T>());
    });
}

} // namespace

namespace Scheduling {

RecurrenceRuleEditor::RecurrenceRuleEditor(RecurrenceRulePropertyInterface *properties, QWidget *parent)
    : QWidget(parent), m_properties(properties)
{
    QB_ASSERT(m_properties != nullptr);
}

RecurrenceRuleEditor::~RecurrenceRuleEditor() = default;

QWidget *RecurrenceRuleEditor::ownerOf(QWidget *parent)
{
    return parent != nullptr ? parent : this;
}

QComboBox *RecurrenceRuleEditor::createTypeComboBox(QWidget *parent, const QList<RecurrenceType> &types)
{
    QList<RecurrenceType> listed = types;
    if (listed.isEmpty()) {
        for (int i = 0; i < kTypeCount; ++i)
            listed.append(RecurrenceType(i));
    }
    auto *combo = new QComboBox(ownerOf(parent));
    for (const RecurrenceType type : listed)
        combo->addItem(QIcon(), recurrenceTypeName(type), QVariant::fromValue(type));

    RecurrenceRulePropertyInterface *properties = m_properties;
    feedEdits<RecurrenceType>(combo, [properties](RecurrenceType type) { properties->setType(type); });
    connect(&properties->propertySignals(), &RecurrenceRulePropertySignals::typeChanged, combo,
            [combo](RecurrenceType type) { selectItem<RecurrenceType>(combo, type); });
    return combo;
}

QSpinBox *RecurrenceRuleEditor::createFrequencySpinBox(QWidget *parent)
{
    auto *spin = new QSpinBox(ownerOf(parent));
    RecurrenceRulePropertyInterface *properties = m_properties;
    connect(spin, &QSpinBox::valueChanged, spin,
            [properties](int value) { properties->setFrequency(quint16(value)); });
    connect(&properties->propertySignals(), &RecurrenceRulePropertySignals::frequencyChanged, spin,
            [spin](quint16 frequency) {
                const QSignalBlocker blocker(spin);
                spin->setValue(frequency);
            });
    return spin;
}

QComboBox *RecurrenceRuleEditor::makeDayComboBox(QWidget *parent, DayFlags days)
{
    auto *combo = new QComboBox(ownerOf(parent));
    for (int bit = 0; bit < kDayCount; ++bit) {
        const auto day = DayFlag(1u << bit);
        if (days.isEmpty() || days.testFlag(day))
            combo->addItem(QIcon(), dayFlagName(day), QVariant::fromValue(day));
    }
    return combo;
}

QComboBox *RecurrenceRuleEditor::makeWeekComboBox(QWidget *parent, WeekFlags weeks)
{
    auto *combo = new QComboBox(ownerOf(parent));
    for (int bit = 0; bit < kWeekCount; ++bit) {
        const auto week = WeekFlag(1u << bit);
        if (weeks.isEmpty() || weeks.testFlag(week))
            combo->addItem(QIcon(), weekFlagName(week), QVariant::fromValue(week));
    }
    return combo;
}

QComboBox *RecurrenceRuleEditor::createMonthlyWeekDayComboBox(QWidget *parent, DayFlags days)
{
    QComboBox *combo = makeDayComboBox(parent, days);
    RecurrenceRulePropertyInterface *properties = m_properties;
    feedEdits<DayFlag>(combo, [properties](DayFlag day) { properties->setMonthlyOnWeekDays(day); });
    connect(&properties->propertySignals(), &RecurrenceRulePropertySignals::monthlyOnWeekDaysChanged, combo,
            [combo](DayFlags value) { selectItem<DayFlag>(combo, value); });
    return combo;
}

QComboBox *RecurrenceRuleEditor::createMonthlyWeekComboBox(QWidget *parent, WeekFlags weeks)
{
    QComboBox *combo = makeWeekComboBox(parent, weeks);
    RecurrenceRulePropertyInterface *properties = m_properties;
    feedEdits<WeekFlag>(combo, [properties](WeekFlag week) { properties->setMonthlyOnWeeks(week); });
    connect(&properties->propertySignals(), &RecurrenceRulePropertySignals::monthlyOnWeeksChanged, combo,
            [combo](WeekFlags value) { selectItem<WeekFlag>(combo, value); });
    return combo;
}

QComboBox *RecurrenceRuleEditor::createYearlyWeekDayComboBox(QWidget *parent, DayFlags days)
{
    QComboBox *combo = makeDayComboBox(parent, days);
    RecurrenceRulePropertyInterface *properties = m_properties;
    feedEdits<DayFlag>(combo, [properties](DayFlag day) { properties->setWeekDaysOfYearlyOnWeekDaysOfMonths(day); });
    connect(&properties->propertySignals(),
            &RecurrenceRulePropertySignals::weekDaysOfYearlyOnWeekDaysOfMonthsChanged, combo,
            [combo](DayFlags value) { selectItem<DayFlag>(combo, value); });
    return combo;
}

QComboBox *RecurrenceRuleEditor::createYearlyWeekComboBox(QWidget *parent, WeekFlags weeks)
{
    QComboBox *combo = makeWeekComboBox(parent, weeks);
    RecurrenceRulePropertyInterface *properties = m_properties;
    feedEdits<WeekFlag>(combo, [properties](WeekFlag week) { properties->setWeeksOfYearlyOnWeekDaysOfMonths(week); });
    connect(&properties->propertySignals(), &RecurrenceRulePropertySignals::weeksOfYearlyOnWeekDaysOfMonthsChanged,
            combo, [combo](WeekFlags value) { selectItem<WeekFlag>(combo, value); });
    return combo;
}

} // namespace Scheduling
