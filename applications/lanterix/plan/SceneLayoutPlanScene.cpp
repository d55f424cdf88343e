#include "applications/lanterix/plan/SceneLayoutPlanScene.h"

SceneLayoutPlanScene::SceneLayoutPlanScene(quint32 layout, QObject *parent)
    : FixtureLayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

SceneLayoutPlanScene::~SceneLayoutPlanScene() = default;
