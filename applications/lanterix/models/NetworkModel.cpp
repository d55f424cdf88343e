#include "applications/lanterix/models/NetworkModel.h"

NetworkModel::NetworkModel(NodeController *nodeController, QObject *parent)
    : QAbstractListModel(parent)
    , m_nodeController(nodeController)
{
}

NetworkModel::~NetworkModel() = default;

void NetworkModel::reload()
{
}

void NetworkModel::clear()
{
}

int NetworkModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant NetworkModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
