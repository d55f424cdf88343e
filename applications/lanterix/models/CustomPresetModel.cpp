#include "applications/lanterix/models/CustomPresetModel.h"

CustomPresetModel::CustomPresetModel(Clipboard *clipboard, QObject *parent)
    : QAbstractListModel(parent)
    , m_clipboard(clipboard)
{
}

CustomPresetModel::~CustomPresetModel() = default;

void CustomPresetModel::reload()
{
}

void CustomPresetModel::clear()
{
}

int CustomPresetModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant CustomPresetModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
