#pragma once

// A plan scene of an ordinary layout, which shows the layout's fixtures.
//
// Stand-in: it lacks the fixture items and their drawing; the change operations have no effect.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/LayoutPlanScene.h"

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT FixtureLayoutPlanScene : public LayoutPlanScene
{
    Q_OBJECT

public:
    explicit FixtureLayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~FixtureLayoutPlanScene() override;

    // Fixtures (array 2) or fixture elements (array 3) changed.
    virtual void fixturesChanged(const Archive::ArrayChangeSignal &change);

    virtual void fixtureElementsChanged(const Archive::ArrayChangeSignal &change);

    // Fixture instances (array 4) changed.
    virtual void fixtureInstancesChanged(const Archive::ArrayChangeSignal &change);

    // The pixture container `container` changed.
    virtual void pixtureContainerChanged(qint32 container);

    // Redraws after an edit finished.
    virtual void refresh();

    // Redraws the fixtures after the plan fixture colours changed.
    virtual void refreshFixtureDrawing();
};
