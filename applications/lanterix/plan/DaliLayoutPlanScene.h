#pragma once

// The DALI scene of an ordinary layout (kind 2).
//
// Stand-in: it lacks its own items and tools.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/FixtureLayoutPlanScene.h"

class LANTERIX_EXPORT DaliLayoutPlanScene : public FixtureLayoutPlanScene
{
    Q_OBJECT

public:
    explicit DaliLayoutPlanScene(quint32 layout, QObject *parent = nullptr);
    ~DaliLayoutPlanScene() override;
};
