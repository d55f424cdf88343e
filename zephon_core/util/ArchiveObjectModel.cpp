#include "zephon_core/util/ArchiveObjectModel.h"

#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/ModelHelper.h"

#include <QtCore/QAbstractProxyModel>


ArchiveObjectModel::ArchiveObjectModel(QObject *parent) : QAbstractListModel(parent) {}

ArchiveObjectModel::~ArchiveObjectModel() = default;

int ArchiveObjectModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children: counting the rows again under a row would make
    // proxies and tree views take every row for a parent of the whole list.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ArchiveObjectModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant ArchiveObjectModel::data(const QModelIndex &index, int role) const
{
    const ArchiveObjectRow *row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return QVariant();
    if (role == Qt::DisplayRole && index.column() == 0)
        return row->name;
    if (role == kObjectIdRole)
        return QVariant(uint(row->id));
    return QVariant();
}

QVariant ArchiveObjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return QVariant();
}

QHash<int, QByteArray> ArchiveObjectModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(kObjectIdRole, QByteArrayLiteral("objectId"));
    return names;
}

void ArchiveObjectModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ArchiveObjectModel::rowOfObject(Archive::ObjectId objectNumber) const
{
    const auto &byId = m_rows.get<ById>();
    const auto it = byId.find(objectNumber);
    if (it == byId.end())
        return -1;
    return int(m_rows.project<0>(it) - m_rows.begin());
}

const ArchiveObjectRow *ArchiveObjectModel::rowAt(int row) const
{
    if (row < 0 || std::size_t(row) >= m_rows.size())
        return nullptr;
    return &m_rows[std::size_t(row)];
}

void ArchiveObjectModel::resetRows(std::vector<ArchiveObjectRow> rows)
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (ArchiveObjectRow &row : rows)
        m_rows.push_back(std::move(row));
    endResetModel();
}

void ArchiveObjectModel::updateRow(int row, QString name, const Archive::ConstObjectPtr<Archive::ObjectBase> &object)
{
    // Neither field is a key, so the row keeps its place in both indexes.
    m_rows.modify(m_rows.begin() + row, [&](ArchiveObjectRow &each) {
        each.name = std::move(name);
        each.object = object;
    });
}

void ArchiveObjectModel::applyChanges(const Archive::ArrayChangeSignal &signal, const NameFunction &nameFunction,
                                      const ChangeFilter &changeFilter)
{
    BitVector rowsToRemove(m_rows.size());
    std::vector<ArchiveObjectRow> newRows;
    const int lastColumn = columnCount() - 1;

    for (const Archive::ArrayObjectChange &change : signal.changes()) {
        const Archive::ObjectId id = change.objectId;
        const bool added = !change.oldObject.hasObject();
        const bool removed = !change.newObject.hasObject();
        if (added && removed)
            continue; // nothing on either side: nothing to show
        const int row = rowOfObject(id);
        if (removed) {
            if (row >= 0)
                rowsToRemove.set(std::size_t(row));
            continue;
        }
        if (added) {
            // A second row with the same number would break the unique index
            // and the insertion count, so an addition for a number that
            // already has a row refreshes that row instead.
            if (row < 0) {
                newRows.push_back(ArchiveObjectRow{id, nameFunction(id), change.newObject});
            } else {
                updateRow(row, nameFunction(id), change.newObject);
                Q_EMIT dataChanged(index(row, 0), index(row, lastColumn), {});
            }
            continue;
        }
        if (row < 0)
            continue; // only objects the model shows are named
        updateRow(row, nameFunction(id), change.newObject);
        if (!changeFilter || changeFilter(change.oldObject, change.newObject))
            Q_EMIT dataChanged(index(row, 0), index(row, lastColumn), {});
    }

    Zephon::removeModelRows(rowsToRemove, [this](int first, int last) {
        beginRemoveRows(QModelIndex(), first, last);
        const auto begin = m_rows.begin();
        m_rows.erase(begin + first, begin + last + 1);
        endRemoveRows();
    });

    if (!newRows.empty()) {
        const int first = int(m_rows.size());
        beginInsertRows(QModelIndex(), first, first + int(newRows.size()) - 1);
        for (ArchiveObjectRow &row : newRows)
            m_rows.push_back(std::move(row));
        endInsertRows();
    }
}

QModelIndex findArchiveObjectIndex(const QAbstractItemModel *model, Archive::ObjectId objectNumber)
{
    if (const auto *objects = qobject_cast<const ArchiveObjectModel *>(model)) {
        const int row = objects->rowOfObject(objectNumber);
        return row < 0 ? QModelIndex() : objects->index(row, 0);
    }
    if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
        const QModelIndex source = findArchiveObjectIndex(proxy->sourceModel(), objectNumber);
        return source.isValid() ? proxy->mapFromSource(source) : QModelIndex();
    }
    return QModelIndex();
}

int proxyRowOfArchiveObject(const QAbstractProxyModel *proxy, Archive::ObjectId objectNumber)
{
    if (!proxy)
        return -1;
    const auto *objects = qobject_cast<const ArchiveObjectModel *>(proxy->sourceModel());
    if (!objects)
        return -1;
    const int sourceRow = objects->rowOfObject(objectNumber);
    if (sourceRow < 0)
        return -1;
    const QModelIndex shown = proxy->mapFromSource(objects->index(sourceRow, 0));
    return shown.isValid() ? shown.row() : -1;
}
