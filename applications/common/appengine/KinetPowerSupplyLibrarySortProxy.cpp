#include "applications/common/appengine/KinetPowerSupplyLibrarySortProxy.h"

#include "zephon_core/util/NaturalCompare.h"

KinetPowerSupplyLibrarySortProxy::KinetPowerSupplyLibrarySortProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

bool KinetPowerSupplyLibrarySortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return naturalCompareNoCase(left.data(Qt::DisplayRole).toString(), right.data(Qt::DisplayRole).toString()) < 0;
}
