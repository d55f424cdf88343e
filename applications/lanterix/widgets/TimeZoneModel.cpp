#include "applications/lanterix/widgets/TimeZoneModel.h"

TimeZoneModel::TimeZoneModel(const QString &folder, QObject *parent)
    : QAbstractListModel(parent)
{
    Q_UNUSED(folder)
}

TimeZoneModel::~TimeZoneModel() = default;

int TimeZoneModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TimeZoneModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
