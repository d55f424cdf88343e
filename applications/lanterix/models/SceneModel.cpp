#include "applications/lanterix/models/SceneModel.h"

SceneModel::SceneModel(Clipboard *clipboard, QObject *parent)
    : QAbstractListModel(parent)
    , m_clipboard(clipboard)
{
}

SceneModel::~SceneModel() = default;

void SceneModel::reload()
{
}

void SceneModel::clear()
{
}

int SceneModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant SceneModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
