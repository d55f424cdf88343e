#pragma once

// One place of the rebuild indicator: paints a quarter arc at the angle the
// rebuild-progress action's time line gives; its tool tip names the tasks the
// build queue has left.
//
// Thread: GUI. Made by the action for each tool bar; the tool bar owns it.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class LANTERIX_EXPORT RebuildProgressWidget : public QWidget
{
public:
    explicit RebuildProgressWidget(QWidget *parent);

    // `angle` in sixteenths of a degree (one frame of the time line); repaints.
    void setAngle(int angle);
    int angle() const { return m_angle; }

    QSize sizeHint() const override;

    // "1 task remaining", otherwise "<count> tasks remaining".
    static QString tasksRemainingText(int count);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_angle = 0;
    mutable QSize m_sizeHint;  // computed once
};
