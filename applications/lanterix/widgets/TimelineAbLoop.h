#pragma once

// The A/B loop of the current timeline: its loop region and the checkable
// action that switches looping over it.
//
// Stand-in: keeps the timeline and the action's availability; the region is
// not read from the timeline yet, so loopRegionChanged is never emitted and
// checking the action loops nothing.
//
// Thread: GUI. The action is a child of the loop.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

class QAction;

class LANTERIX_EXPORT TimelineAbLoop : public QObject
{
    Q_OBJECT

public:
    explicit TimelineAbLoop(QObject *parent = nullptr);
    ~TimelineAbLoop() override;

    QAction *action() const { return m_action; }

    // True disables and unchecks the action; false enables it.
    void setUnavailable(bool unavailable);
    // The timeline whose region the loop follows (-1: none).
    void setTimeline(qint32 timeline);
    qint32 timeline() const { return m_timeline; }
    // Re-reads the current timeline's region.
    void refreshRegion();

Q_SIGNALS:
    void loopRegionChanged();

private:
    QAction *m_action;
    qint32 m_timeline = -1;
};
