#pragma once

// Thread: GUI.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QSortFilterProxyModel>

// Hides the devices that cannot be used (score 0); "Auto-detect" always
// passes. The owner sets ComputeDeviceModel::instance as the source.
class LANTERIX_EXPORT ComputeDeviceFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ComputeDeviceFilterModel(QObject *parent = nullptr);
    ~ComputeDeviceFilterModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};
