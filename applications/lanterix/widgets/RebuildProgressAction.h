#pragma once

// The rebuild indicator of the main tool bar: a small spinning arc that shows
// while the programming build queue works. It appears only once the queue has
// been busy for half a second, turns once per second while shown and hides as
// soon as the queue reports idle. Hovering tells how many tasks remain.
//
// A QWidgetAction, so the one action can sit in every window's tool bar; each
// place gets its own RebuildProgressWidget, driven by the action's time line.
//
// Thread: GUI. The application object owns the action; the widgets belong to
// their tool bars.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtWidgets/QWidgetAction>

class QTimeLine;
class QTimer;

class LANTERIX_EXPORT RebuildProgressAction : public QWidgetAction
{
    Q_OBJECT

public:
    // Delay before a busy queue shows the indicator, and one turn of the arc.
    static constexpr int kShowDelayMs = 500;
    static constexpr int kTurnMs = 1000;
    // One turn in sixteenths of a degree.
    static constexpr int kFullCircle = 5760;

    // Starts hidden and still.
    explicit RebuildProgressAction(QObject *parent);

    // Idle: stops the show timer and hides at once. Busy: starts the show
    // timer unless it runs already, so repeated busy reports do not delay the
    // indicator further.
    void setBusy(bool busy);

    // The single-shot show timer and the spin time line, for tests that drive
    // time themselves.
    QTimer *showTimer() const { return m_showTimer; }
    QTimeLine *timeLine() const { return m_timeLine; }

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    void updateSpin();

    QTimer *m_showTimer;     // child
    QTimeLine *m_timeLine;   // child
};
