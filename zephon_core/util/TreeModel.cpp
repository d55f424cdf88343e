#include "zephon_core/util/TreeModel.h"

TreeModel::TreeModel(QObject *parent) : QAbstractItemModel(parent) {}

TreeModel::~TreeModel() = default;

TreeModelItem *TreeModel::itemFromIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return const_cast<TreeModelItem *>(&m_root);
    return static_cast<TreeModelItem *>(index.internalPointer());
}

QModelIndex TreeModel::indexFromItem(const TreeModelItem *item, int column) const
{
    if (!item || item == &m_root)
        return {};
    return createIndex(item->row(), column, const_cast<TreeModelItem *>(item));
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    TreeModelItem *child = itemFromIndex(parent)->child(row);
    if (!child)
        return {};
    return createIndex(row, column, child);
}

QModelIndex TreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    const TreeModelItem *parentItem = itemFromIndex(index)->parentItem();
    if (!parentItem || parentItem == &m_root)
        return {};
    return createIndex(parentItem->row(), 0, const_cast<TreeModelItem *>(parentItem));
}

int TreeModel::rowCount(const QModelIndex &parent) const
{
    return itemFromIndex(parent)->childCount();
}

int TreeModel::columnCount(const QModelIndex &parent) const
{
    return rowCount(parent) > 0 ? 1 : 0;
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return itemFromIndex(index)->data(index.column(), role);
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags TreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return itemFromIndex(index)->flags(index);
}
