#include "applications/lanterix/plan/LayoutPlanScene.h"

LayoutPlanScene::LayoutPlanScene(quint32 layout, QObject *parent)
    : QObject(parent)
    , m_layout(layout)
{
}

LayoutPlanScene::~LayoutPlanScene() = default;

void LayoutPlanScene::layoutChanged(const Layout &oldLayout, const Layout &newLayout)
{
    Q_UNUSED(oldLayout)
    Q_UNUSED(newLayout)
}

void LayoutPlanScene::selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    Q_UNUSED(deselected)
    Q_UNUSED(selected)
}
