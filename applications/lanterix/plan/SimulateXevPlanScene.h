#pragma once

// The simulation scene of a controller layout (kind 4): the controller's canvas as it plays.
//
// Stand-in: it lacks its items and the live picture.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/LayoutPlanScene.h"

class LANTERIX_EXPORT SimulateXevPlanScene : public LayoutPlanScene
{
    Q_OBJECT

public:
    explicit SimulateXevPlanScene(quint32 layout, QObject *parent = nullptr);
    ~SimulateXevPlanScene() override;
};
