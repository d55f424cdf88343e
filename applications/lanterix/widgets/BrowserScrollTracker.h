#pragma once

// Keeps the vertical scroll position of the project browser (in timeline
// mode) and the timeline's rows in step: every tracked slider is set to the
// tracker's value, and a slider the user moves updates the value and, through
// valueChanged, every other tracked slider. A slider that reports the value
// the tracker already holds causes no signal, which ends the echo of the
// tracker's own setValue calls.
//
// Thread: GUI. Ownership: a child of the main-window controller; the sliders
// are not owned and are dropped automatically when destroyed.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include <map>

class QAbstractSlider;

class LANTERIX_EXPORT BrowserScrollTracker : public QObject
{
    Q_OBJECT

public:
    explicit BrowserScrollTracker(QObject *parent);
    ~BrowserScrollTracker() override;

    // Adds a slider (nothing when tracked already) and sets it to value().
    void track(QAbstractSlider *slider);
    // Removes a tracked slider and both its connections.
    void untrack(QAbstractSlider *slider);
    bool isTracked(QAbstractSlider *slider) const { return m_sliders.count(slider) != 0; }

    // Every tracked slider gets the range and then the tracker's value.
    void setRange(int minimum, int maximum);
    void setPageStep(int step);
    void setSingleStep(int step);

    int value() const { return m_value; }

Q_SIGNALS:
    void valueChanged(int value);

private:
    void sliderMoved(int value);

    struct Connections
    {
        QMetaObject::Connection fromSlider;
        QMetaObject::Connection toSlider;
        QMetaObject::Connection destroyed;
    };

    int m_value = 0;
    std::map<QAbstractSlider *, Connections> m_sliders;
};
