#include "applications/lanterix/models/DmxRecordingModel.h"

DmxRecordingModel::DmxRecordingModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

DmxRecordingModel::~DmxRecordingModel() = default;

void DmxRecordingModel::reload()
{
}

void DmxRecordingModel::clear()
{
}

int DmxRecordingModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant DmxRecordingModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
