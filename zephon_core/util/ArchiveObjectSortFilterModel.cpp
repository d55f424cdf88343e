#include "zephon_core/util/ArchiveObjectSortFilterModel.h"

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/ArchiveObjectModel.h"
#include "zephon_core/util/NaturalCompare.h"

namespace {

void readKey(const QModelIndex &index, QString &name, uint &objectNumber, bool &hasNumber)
{
    objectNumber = index.data(ArchiveObjectModel::kObjectIdRole).toUInt(&hasNumber);
    name = index.data(Qt::DisplayRole).toString();
}

} // namespace

ArchiveObjectSortFilterModel::ArchiveObjectSortFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

ArchiveObjectSortFilterModel::~ArchiveObjectSortFilterModel() = default;

void ArchiveObjectSortFilterModel::setSourceModel(QAbstractItemModel *sourceModel)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    dropKeys();
    // Connected before the base proxy connects its own handlers: slots run
    // in connection order, so the keys are gone before the base re-sorts
    // after a change.
    if (sourceModel) {
        auto drop = [this] { dropKeys(); };
        m_sourceConnections = {
            connect(sourceModel, &QAbstractItemModel::dataChanged, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsAboutToBeInserted, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsInserted, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsRemoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsAboutToBeMoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::rowsMoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsAboutToBeInserted, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsInserted, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsAboutToBeRemoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsRemoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsAboutToBeMoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::columnsMoved, this, drop),
            connect(sourceModel, &QAbstractItemModel::layoutAboutToBeChanged, this, drop),
            connect(sourceModel, &QAbstractItemModel::layoutChanged, this, drop),
            connect(sourceModel, &QAbstractItemModel::modelAboutToBeReset, this, drop),
            connect(sourceModel, &QAbstractItemModel::modelReset, this, drop),
        };
    }
    QSortFilterProxyModel::setSourceModel(sourceModel);
}

void ArchiveObjectSortFilterModel::sort(int column, Qt::SortOrder order)
{
    // An explicit sort reads the rows afresh, whatever the source announced.
    dropKeys();
    QSortFilterProxyModel::sort(column, order);
}

bool ArchiveObjectSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool ArchiveObjectSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    SortKey leftScratch;
    SortKey rightScratch;
    const SortKey &leftKey = keyOf(left, leftScratch);
    const SortKey &rightKey = keyOf(right, rightScratch);
    if (leftKey.hasNumber && rightKey.hasNumber) {
        // Two such rows count as equal, so the order stays a strict weak one.
        if (leftKey.objectNumber == Archive::kNoObject)
            return rightKey.objectNumber != Archive::kNoObject;
        if (rightKey.objectNumber == Archive::kNoObject)
            return false;
    }
    return naturalCompare(leftKey.name, rightKey.name) < 0;
}

const ArchiveObjectSortFilterModel::SortKey &ArchiveObjectSortFilterModel::keyOf(const QModelIndex &index,
                                                                                 SortKey &scratch) const
{
    const bool cacheable = index.model() == sourceModel() && index.row() >= 0 && !index.parent().isValid();
    if (!cacheable) {
        readKey(index, scratch.name, scratch.objectNumber, scratch.hasNumber);
        return scratch;
    }
    if (index.column() != m_keyColumn) {
        m_keys.clear();
        m_keyColumn = index.column();
    }
    const std::size_t row = std::size_t(index.row());
    if (row >= m_keys.size())
        m_keys.resize(std::max<std::size_t>(row + 1, std::size_t(sourceModel()->rowCount())));
    SortKey &key = m_keys[row];
    if (!key.filled) {
        QString shared;
        readKey(index, shared, key.objectNumber, key.hasNumber);
        // A copy of its own: the keys' texts then lie close together in
        // memory instead of wherever the source's objects keep theirs, which
        // a sort that jumps between rows feels.
        key.name = QString(shared.constData(), shared.size());
        key.filled = true;
    }
    return key;
}

void ArchiveObjectSortFilterModel::dropKeys()
{
    m_keys.clear();
    m_keyColumn = -1;
}
