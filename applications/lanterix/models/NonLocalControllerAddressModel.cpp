#include "applications/lanterix/models/NonLocalControllerAddressModel.h"

NonLocalControllerAddressModel::NonLocalControllerAddressModel(NodeController *nodeController, QObject *parent)
    : QAbstractListModel(parent)
    , m_nodeController(nodeController)
{
}

NonLocalControllerAddressModel::~NonLocalControllerAddressModel() = default;

void NonLocalControllerAddressModel::reload()
{
}

void NonLocalControllerAddressModel::clear()
{
}

int NonLocalControllerAddressModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant NonLocalControllerAddressModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
