#include "applications/lanterix/plan/SimulateXevPlanScene.h"

SimulateXevPlanScene::SimulateXevPlanScene(quint32 layout, QObject *parent)
    : LayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

SimulateXevPlanScene::~SimulateXevPlanScene() = default;
