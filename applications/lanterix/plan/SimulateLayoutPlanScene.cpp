#include "applications/lanterix/plan/SimulateLayoutPlanScene.h"

SimulateLayoutPlanScene::SimulateLayoutPlanScene(quint32 layout, QObject *parent)
    : FixtureLayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

SimulateLayoutPlanScene::~SimulateLayoutPlanScene() = default;
