#pragma once

// The editing scene of a layout (kind 0), of ordinary and controller layouts alike.
//
// Stand-in: it lacks the editing tools; it keeps the hovered object and the selected pixture
// container.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/FixtureLayoutPlanScene.h"

class ArchiveObjectEvent;

class LANTERIX_EXPORT EditLayoutPlanScene : public FixtureLayoutPlanScene
{
    Q_OBJECT

public:
    explicit EditLayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~EditLayoutPlanScene() override;

    // The pixture container selected in the application; -1 none.
    qint32 selectedPixtureContainer() const { return m_selectedPixtureContainer; }

    void setSelectedPixtureContainer(qint32 container);

    // The object under the mouse in the project browser; -1 none. A change repaints.
    qint32 hoveredObject() const { return m_hoveredObject; }

    void setHoveredObject(qint32 object);

    // An object event of the application; a scene takes its object set when the event's kind
    // is 2.
    void objectEvent(const ArchiveObjectEvent &event);

private:
    qint32 m_selectedPixtureContainer = -1;
    qint32 m_hoveredObject = -1;
};
