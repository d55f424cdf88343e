#include "applications/lanterix/models/SelectedCustomPropertiesPropertyModel.h"

SelectedCustomPropertiesPropertyModel::SelectedCustomPropertiesPropertyModel(Archive::ArrayId arrayId, QObject *parent)
    : QObject(parent)
    , m_arrayId(arrayId)
{
}

SelectedCustomPropertiesPropertyModel::~SelectedCustomPropertiesPropertyModel() = default;

void SelectedCustomPropertiesPropertyModel::refresh()
{
}

void SelectedCustomPropertiesPropertyModel::deactivateProject()
{
    m_propertyNames.clear();
    Q_EMIT propertyNamesChanged(m_propertyNames);
}
