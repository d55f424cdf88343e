#include "applications/lanterix/plan/FixtureLayoutPlanScene.h"

FixtureLayoutPlanScene::FixtureLayoutPlanScene(quint32 layout, QObject *parent)
    : LayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

FixtureLayoutPlanScene::~FixtureLayoutPlanScene() = default;

void FixtureLayoutPlanScene::fixturesChanged(const Archive::ArrayChangeSignal &change)
{
    Q_UNUSED(change)
}

void FixtureLayoutPlanScene::fixtureElementsChanged(const Archive::ArrayChangeSignal &change)
{
    Q_UNUSED(change)
}

void FixtureLayoutPlanScene::fixtureInstancesChanged(const Archive::ArrayChangeSignal &change)
{
    Q_UNUSED(change)
}

void FixtureLayoutPlanScene::pixtureContainerChanged(qint32 container)
{
    Q_UNUSED(container)
}

void FixtureLayoutPlanScene::refresh()
{
}

void FixtureLayoutPlanScene::refreshFixtureDrawing()
{
}
