#include "applications/common/appengine/DiscoveredKinetPowerSupplies.h"

DiscoveredKinetPowerSupplies::DiscoveredKinetPowerSupplies(KinetPowerSupplyLibrary *library, QObject *parent)
    : QAbstractListModel(parent)
    , m_library(library)
{
}

DiscoveredKinetPowerSupplies::~DiscoveredKinetPowerSupplies() = default;

void DiscoveredKinetPowerSupplies::clearProjectMarks()
{
}

int DiscoveredKinetPowerSupplies::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant DiscoveredKinetPowerSupplies::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
