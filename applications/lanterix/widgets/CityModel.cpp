#include "applications/lanterix/widgets/CityModel.h"

CityModel::CityModel(const QString &folder, QObject *parent)
    : QAbstractListModel(parent)
{
    Q_UNUSED(folder)
}

CityModel::~CityModel() = default;

int CityModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant CityModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
