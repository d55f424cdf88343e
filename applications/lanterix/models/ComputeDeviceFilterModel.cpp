#include "applications/lanterix/models/ComputeDeviceFilterModel.h"

#include "applications/lanterix/models/ComputeDeviceModel.h"

ComputeDeviceFilterModel::ComputeDeviceFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

ComputeDeviceFilterModel::~ComputeDeviceFilterModel() = default;

bool ComputeDeviceFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return sourceModel()->data(index, ComputeDeviceModel::kScoreRole).toUInt() != 0;
}
