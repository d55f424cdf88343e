#include "applications/lanterix/models/OutputDriverTypeModel.h"

OutputDriverTypeModel::OutputDriverTypeModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

OutputDriverTypeModel::~OutputDriverTypeModel() = default;

void OutputDriverTypeModel::reload()
{
}

void OutputDriverTypeModel::clear()
{
}

int OutputDriverTypeModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant OutputDriverTypeModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
