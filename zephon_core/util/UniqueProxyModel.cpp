#include "zephon_core/util/UniqueProxyModel.h"

#include <QtCore/QVariant>

UniqueProxyModel::UniqueProxyModel(QObject *parent) : QAbstractProxyModel(parent) {}

UniqueProxyModel::~UniqueProxyModel() = default;

void UniqueProxyModel::setSourceModel(QAbstractItemModel *newSource)
{
    if (QAbstractItemModel *previous = sourceModel())
        disconnect(previous, nullptr, this, nullptr);
    m_sourceConnections.clear();

    QAbstractProxyModel::setSourceModel(newSource);

    if (newSource) {
        const auto onChange = [this] { rebuildOnChange(); };
        m_sourceConnections = {
            connect(newSource, &QAbstractItemModel::modelReset, this, onChange),
            connect(newSource, &QAbstractItemModel::layoutChanged, this, onChange),
            connect(newSource, &QAbstractItemModel::rowsInserted, this, onChange),
            connect(newSource, &QAbstractItemModel::rowsRemoved, this, onChange),
            connect(newSource, &QAbstractItemModel::columnsInserted, this, onChange),
            connect(newSource, &QAbstractItemModel::columnsRemoved, this, onChange),
            connect(newSource, &QAbstractItemModel::dataChanged, this, onChange),
            connect(newSource, &QObject::destroyed, this, &UniqueProxyModel::sourceDestroyed),
        };
    }
    rebuild();
}

void UniqueProxyModel::sourceDestroyed()
{
    m_sourceConnections.clear();
    QAbstractProxyModel::setSourceModel(nullptr);
    rebuild();
}

void UniqueProxyModel::setColumn(int column)
{
    if (column == m_column)
        return;
    m_column = column;
    rebuild();
}

void UniqueProxyModel::setRole(int role)
{
    if (role == m_role)
        return;
    m_role = role;
    rebuild();
}

void UniqueProxyModel::rebuildOnChange()
{
    if (m_rebuildOnSourceChange)
        rebuild();
}

void UniqueProxyModel::rebuild()
{
    beginResetModel();
    m_sourceToProxy.clear();
    m_proxyToSource.clear();
    if (const QAbstractItemModel *source = sourceModel()) {
        // Values have no general hash or order, so the distinct values are
        // found by QVariant equality in first-seen order.
        QList<QVariant> distinct;
        const int rows = source->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QModelIndex sourceIndex = source->index(row, m_column);
            const QVariant value = sourceIndex.isValid() ? sourceIndex.data(m_role) : QVariant();
            qsizetype proxyRow = distinct.indexOf(value);
            if (proxyRow < 0) {
                proxyRow = distinct.size();
                distinct.append(value);
            }
            m_sourceToProxy[row] = int(proxyRow);
            m_proxyToSource[int(proxyRow)].insert(row);
        }
    }
    endResetModel();
}

QModelIndex UniqueProxyModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return createIndex(row, column);
}

QModelIndex UniqueProxyModel::parent(const QModelIndex &child) const
{
    Q_UNUSED(child);
    return {};
}

int UniqueProxyModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_proxyToSource.size());
}

int UniqueProxyModel::columnCount(const QModelIndex &parent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source)
        return 0;
    if (parent.isValid()) {
        const QModelIndex sourceParent = mapToSource(parent);
        return sourceParent.isValid() ? source->columnCount(sourceParent) : 0;
    }
    return source->columnCount();
}

bool UniqueProxyModel::hasChildren(const QModelIndex &parent) const
{
    return !parent.isValid() && rowCount() > 0;
}

QModelIndex UniqueProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    const QAbstractItemModel *source = sourceModel();
    if (!source || !proxyIndex.isValid() || proxyIndex.model() != this)
        return {};
    const auto found = m_proxyToSource.find(proxyIndex.row());
    if (found == m_proxyToSource.end() || found->second.empty())
        return {};
    return source->index(*found->second.begin(), proxyIndex.column());
}

QModelIndex UniqueProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.model() != sourceModel() || sourceIndex.parent().isValid())
        return {};
    const auto found = m_sourceToProxy.find(sourceIndex.row());
    if (found == m_sourceToProxy.end())
        return {};
    return createIndex(found->second, sourceIndex.column());
}
