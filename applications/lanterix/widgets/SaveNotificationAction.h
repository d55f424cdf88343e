#pragma once

// The "Saved" note of the main tool bar: shows for one second after each
// completed save of the project. A later save within that second restarts the
// second. The application object owns it and connects the frame's
// saveOperationCompleted to notifySaved.
//
// Thread: GUI. Owns its timer (a child); each tool bar owns its label.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidgetAction>

class QTimer;

class LANTERIX_EXPORT SaveNotificationAction : public QWidgetAction
{
    Q_OBJECT

public:
    static constexpr int kShowMs = 1000;

    // Starts hidden.
    explicit SaveNotificationAction(QObject *parent);

    // Shows the action and (re)starts the one-second timer that hides it.
    void notifySaved();

    // The single-shot hide timer, for tests that drive time themselves.
    QTimer *hideTimer() const { return m_timer; }

protected:
    // A label "Saved" for each place that shows the action.
    QWidget *createWidget(QWidget *parent) override;

private:
    QTimer *m_timer;  // child
};
