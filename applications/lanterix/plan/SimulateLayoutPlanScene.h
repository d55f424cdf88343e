#pragma once

// The simulation scene of an ordinary layout (kind 4).
//
// Stand-in: it lacks its own items and tools.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/FixtureLayoutPlanScene.h"

class LANTERIX_EXPORT SimulateLayoutPlanScene : public FixtureLayoutPlanScene
{
    Q_OBJECT

public:
    explicit SimulateLayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~SimulateLayoutPlanScene() override;
};
