#pragma once

// The three answers to "resources saved in the project differ from those on
// disk": "Always ask" (0), "Always update from source path" (1) and "Never
// update from source path" (2), as exclusive radio buttons. Its owner reads
// and writes the value; the widget keeps no project data.
//
// Thread: GUI. Ownership: a child of its parent widget.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidget>

class QButtonGroup;
class QRadioButton;

class LANTERIX_EXPORT ResourceUpdateChoiceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ResourceUpdateChoiceWidget(QWidget *parent = nullptr);
    ~ResourceUpdateChoiceWidget() override;

    // Shows `choice` (0, 1 or 2; any other value leaves every button
    // unchecked) without emitting choiceSelected.
    void setChoice(int choice);
    // The checked button's value; -1 when none is checked.
    [[nodiscard]] int choice() const;
    // Chains keyboard focus from `previous` through the three buttons to
    // `next` (either may be null); answers the last button.
    QWidget *setTabOrderChain(QWidget *previous, QWidget *next);

    QRadioButton *alwaysAskButton() const { return m_alwaysAsk; }
    QRadioButton *alwaysUpdateButton() const { return m_alwaysUpdate; }
    QRadioButton *neverUpdateButton() const { return m_neverUpdate; }

public Q_SLOTS:
    // On every toggle of a button: emits choiceSelected with the checked
    // button's value (nothing when none is checked), so one click emits twice.
    void radioGroupToggled();

Q_SIGNALS:
    void choiceSelected(int choice);

private:
    QRadioButton *m_alwaysAsk = nullptr;
    QRadioButton *m_alwaysUpdate = nullptr;
    QRadioButton *m_neverUpdate = nullptr;
    QButtonGroup *m_group = nullptr;
};
