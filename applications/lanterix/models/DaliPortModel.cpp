#include "applications/lanterix/models/DaliPortModel.h"

DaliPortModel::DaliPortModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

DaliPortModel::~DaliPortModel() = default;

void DaliPortModel::reload()
{
}

void DaliPortModel::clear()
{
}

int DaliPortModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant DaliPortModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
