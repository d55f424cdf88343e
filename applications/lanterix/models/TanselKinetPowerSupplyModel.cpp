#include "applications/lanterix/models/TanselKinetPowerSupplyModel.h"

TanselKinetPowerSupplyModel::TanselKinetPowerSupplyModel(KinetPowerSupplyLibrary *library, QObject *parent)
    : QAbstractListModel(parent)
    , m_library(library)
{
}

TanselKinetPowerSupplyModel::~TanselKinetPowerSupplyModel() = default;

void TanselKinetPowerSupplyModel::reload()
{
}

void TanselKinetPowerSupplyModel::clear()
{
}

int TanselKinetPowerSupplyModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TanselKinetPowerSupplyModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
