#pragma once

// The base of the dialogs that edit a recurrence rule: makes the editing
// widgets (a type combo box, a frequency spin box and combo boxes for
// single weekdays and weeks) and binds each to a property interface in both
// directions. A user edit calls the property's setter; the property's change
// signal makes the widget show the new value with the widget's own signals
// blocked, so nothing is fed back.
//
// Laying the widgets out, the spin box's range and the editors of flag sets
// with several bits (weekly days, months) are the deriving dialog's.
//
// Thread: GUI. The property interface is not owned and must outlive the
// editor's widgets (a dialog usually derives from both). Each made widget is
// a child of the parent given, or of the editor.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

class QComboBox;
class QSpinBox;

namespace Scheduling {

class RecurrenceRulePropertyInterface;

class LANTERIX_EXPORT RecurrenceRuleEditor : public QWidget
{
    Q_OBJECT

public:
    // `properties` must not be null.
    RecurrenceRuleEditor(RecurrenceRulePropertyInterface *properties, QWidget *parent = nullptr);
    ~RecurrenceRuleEditor() override;

    RecurrenceRulePropertyInterface *properties() const { return m_properties; }

    // One item per entry of `types` (all eight, Once to Yearly (by day), when
    // empty), shown by its name, the type as item data.
    QComboBox *createTypeComboBox(QWidget *parent, const QList<RecurrenceType> &types = {});
    QSpinBox *createFrequencySpinBox(QWidget *parent);
    // One item per set day of `days`, Monday first (all seven when empty),
    // shown by its name, the single DayFlag as item data. Shows nothing
    // selected while the property is not exactly one listed day.
    QComboBox *createMonthlyWeekDayComboBox(QWidget *parent, DayFlags days = {});
    // One item per set week of `weeks`, First first (all five when empty),
    // the single WeekFlag as item data; nothing selected as above.
    QComboBox *createMonthlyWeekComboBox(QWidget *parent, WeekFlags weeks = {});
    QComboBox *createYearlyWeekDayComboBox(QWidget *parent, DayFlags days = {});
    QComboBox *createYearlyWeekComboBox(QWidget *parent, WeekFlags weeks = {});

private:
    QWidget *ownerOf(QWidget *parent);
    QComboBox *makeDayComboBox(QWidget *parent, DayFlags days);
    QComboBox *makeWeekComboBox(QWidget *parent, WeekFlags weeks);

    RecurrenceRulePropertyInterface *m_properties;
};

} // namespace Scheduling
