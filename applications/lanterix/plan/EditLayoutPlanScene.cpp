#include "applications/lanterix/plan/EditLayoutPlanScene.h"

EditLayoutPlanScene::EditLayoutPlanScene(quint32 layout, QObject *parent)
    : FixtureLayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

EditLayoutPlanScene::~EditLayoutPlanScene() = default;

void EditLayoutPlanScene::setSelectedPixtureContainer(qint32 container)
{
    m_selectedPixtureContainer = container;
}

void EditLayoutPlanScene::setHoveredObject(qint32 object)
{
    if (object == m_hoveredObject)
        return;
    m_hoveredObject = object;
}

void EditLayoutPlanScene::objectEvent(const ArchiveObjectEvent &event)
{
    Q_UNUSED(event)
}
