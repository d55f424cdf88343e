#include "applications/lanterix/models/SelectedFixturePropertyModel.h"

SelectedFixturePropertyModel::SelectedFixturePropertyModel(DaliController *daliController, LayoutManager *layoutManager, SelectedCustomPropertiesPropertyModel *customProperties, QObject *parent)
    : QObject(parent)
    , m_daliController(daliController)
    , m_layoutManager(layoutManager)
    , m_customProperties(customProperties)
{
}

SelectedFixturePropertyModel::~SelectedFixturePropertyModel() = default;

void SelectedFixturePropertyModel::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
