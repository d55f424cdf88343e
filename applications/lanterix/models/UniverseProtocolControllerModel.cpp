#include "applications/lanterix/models/UniverseProtocolControllerModel.h"

UniverseProtocolControllerModel::UniverseProtocolControllerModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

UniverseProtocolControllerModel::~UniverseProtocolControllerModel() = default;

void UniverseProtocolControllerModel::reload()
{
}

void UniverseProtocolControllerModel::clear()
{
}

int UniverseProtocolControllerModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant UniverseProtocolControllerModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
