#include "applications/lanterix/models/SelectedPixturePropertyModel.h"

SelectedPixturePropertyModel::SelectedPixturePropertyModel(LayoutManager *layoutManager, PixtureContainerMap *pixtureContainerMap, QObject *parent)
    : QObject(parent)
    , m_layoutManager(layoutManager)
    , m_pixtureContainerMap(pixtureContainerMap)
{
}

SelectedPixturePropertyModel::~SelectedPixturePropertyModel() = default;

void SelectedPixturePropertyModel::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}

void SelectedPixturePropertyModel::selectedPixtureContainerChanged(qint32 container)
{
    m_selectedPixtureContainer = container;
}
