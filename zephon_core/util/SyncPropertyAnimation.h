#pragma once

// Swings a property of an object from a start value to an end value and back,
// endlessly, in step with every other running animation of the same period:
// all of them are driven by one shared QTimeLine per period, so blinking
// elements stay in phase however and whenever they were started. While it
// does not run, the property holds the "off" value.
//
// Thread: GUI; the table of shared time lines is not locked. The owner sets
// the target object, property name, start and end values on animation()
// directly; the period is set through setPeriod, not on animation().
//
// A shared time line lives from the first animation that attaches to its
// period to the last one that detaches; stopping, changing the period and
// destroying a running animation all detach it.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariant>

class QTimeLine;

class ZEPHON_CORE_EXPORT SyncPropertyAnimation : public QObject
{
    Q_OBJECT

public:
    // Frames of a shared time line: 0 to kLastFrame over one period.
    static constexpr int kLastFrame = 511;

    explicit SyncPropertyAnimation(QObject *parent);
    ~SyncPropertyAnimation() override;

    QPropertyAnimation *animation() const { return m_animation; }

    // Running means attached to a shared time line (the animation is paused
    // and moved by the time line).
    bool isRunning() const;
    // true attaches and starts; false detaches, stops and applies the off
    // value. Asking for the current state does nothing (a stopped animation's
    // property is left as it is).
    void setRunning(bool running);

    // Milliseconds for one swing there and back; Qt's 250 until set.
    int period() const;
    // A running animation moves to the shared time line of the new period
    // (made when none runs for it), joining the phase of its other users.
    void setPeriod(int periodMs);

    QVariant offValue() const { return m_offValue; }
    // Stopped: applied to the target at once. Running: applied when stopped.
    void setOffValue(const QVariant &value);

    // Users of the shared time line of `periodMs` (0 when it does not exist),
    // and that time line (null when it does not exist). For tests and
    // diagnostics.
    static int sharedTimeLineUsers(int periodMs);
    static QTimeLine *sharedTimeLine(int periodMs);

public Q_SLOTS:
    // Sets the animation to the time of `frame` of a time line: up from 0 to
    // the period over the first half of the frames and back down to 0.
    void frameChanged(int frame);

private:
    void attach();
    void detach();
    void applyOffValue();

    QPropertyAnimation *m_animation; // child
    QVariant m_offValue;
    // The period of the time line this animation is attached to; -1 while
    // detached. Kept apart from the animation's duration, so that a duration
    // changed behind our back cannot make us detach from the wrong time line.
    int m_attachedPeriodMs = -1;
};
