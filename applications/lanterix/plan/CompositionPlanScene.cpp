#include "applications/lanterix/plan/CompositionPlanScene.h"

CompositionPlanScene::CompositionPlanScene(quint32 layout, QObject *parent)
    : LayoutPlanScene(layout, parent)
{
    Q_UNUSED(layout)
}

CompositionPlanScene::~CompositionPlanScene() = default;

void CompositionPlanScene::compositionsChanged(const Archive::ArrayChangeSignal &change)
{
    Q_UNUSED(change)
}

void CompositionPlanScene::adjustmentsChanged(const Archive::ArrayChangeSignal &change)
{
    Q_UNUSED(change)
}

void CompositionPlanScene::pixtureContainerChanged(qint32 container)
{
    Q_UNUSED(container)
}

void CompositionPlanScene::setItemVisible(qint32 item, bool visible)
{
    Q_UNUSED(item)
    Q_UNUSED(visible)
}
