#pragma once

// The row-height setting of the project browser: a scale of the standard row
// height between 1 and 4, taken from the project's saved browser state
// (BrowserState, array 35 object 1) when a project becomes active, and the
// timer that writes a changed height back.
//
// Stand-in: it lacks the writing back through the view-state operations and
// the change signal; the timer is never started.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QTimer>

class LANTERIX_EXPORT BrowserRowHeight : public QObject
{
    Q_OBJECT

public:
    static constexpr double kMinimum = 1.0;
    static constexpr double kMaximum = 4.0;

    explicit BrowserRowHeight(QObject *parent = nullptr);
    ~BrowserRowHeight() override;

    // The scale of the standard row height, 1 to 4.
    double rowHeight() const { return m_rowHeight; }
    bool isTimerActive() const { return m_timer.isActive(); }

    // Takes the row height from the committed browser state of the current
    // database, clamped to 1..4; 1 when there is none (or it is not a number).
    void activateProject();
    // Stops the timer.
    void deactivateProject();

private:
    double m_rowHeight = kMinimum;
    QTimer m_timer;
};
