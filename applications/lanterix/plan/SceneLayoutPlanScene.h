#pragma once

// The static-scene scene of an ordinary layout (kind 3).
//
// Stand-in: it lacks its own items and tools.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/FixtureLayoutPlanScene.h"

class LANTERIX_EXPORT SceneLayoutPlanScene : public FixtureLayoutPlanScene
{
    Q_OBJECT

public:
    explicit SceneLayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~SceneLayoutPlanScene() override;
};
