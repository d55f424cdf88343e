#pragma once

// A plan scene of one layout: what a plan view shows of the layout for one purpose (editing,
// compositions, DALI, scenes, simulation). Views never own a scene; they ask the plan scene
// registry for it.
//
// Stand-in: it lacks the scene items, drawing and interaction; it keeps its layout number and
// answers the change operations without effect.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QtGlobal>
#include <QtCore/QObject>

class Layout;
class IdChangeSet;

class LANTERIX_EXPORT LayoutPlanScene : public QObject
{
    Q_OBJECT

public:
    explicit LayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~LayoutPlanScene() override;

    // The layout number the scene shows.
    quint32 layout() const { return m_layout; }

    // The layout changed; `oldLayout` and `newLayout` are the committed objects before and
    // after.
    virtual void layoutChanged(const Layout &oldLayout, const Layout &newLayout);

    // Every scene takes the selection changes (the object kinds of the deselected and the
    // selected sets).
    virtual void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);

private:
    quint32 m_layout;
};
