#include "applications/lanterix/plan/DaliLayoutPlanScene.h"

DaliLayoutPlanScene::DaliLayoutPlanScene(quint32 layout, QObject *parent)
    : FixtureLayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

DaliLayoutPlanScene::~DaliLayoutPlanScene() = default;
