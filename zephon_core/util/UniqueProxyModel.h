#pragma once

// A flat proxy that shows each distinct value of one column and role of its
// source model's top-level rows once, in the order the values first appear.
// A proxy row reads its data, flags and headers from the first source row
// holding its value. Thread: GUI. The source is borrowed; when it is
// destroyed the proxy drops it and shows no rows.
//
// Every change of the source (reset, layout, rows, columns, data) rebuilds
// the whole mapping in one model reset while rebuildOnSourceChange is set.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QAbstractProxyModel>
#include <QtCore/QList>

#include <map>
#include <set>

class ZEPHON_CORE_EXPORT UniqueProxyModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit UniqueProxyModel(QObject *parent);
    ~UniqueProxyModel() override;

    // Replaces the source (nullptr for none), reconnects and rebuilds.
    void setSourceModel(QAbstractItemModel *sourceModel) override;

    bool rebuildOnSourceChange() const { return m_rebuildOnSourceChange; }
    // Gates only the rebuilds caused by the source's change signals.
    void setRebuildOnSourceChange(bool rebuild) { m_rebuildOnSourceChange = rebuild; }

    int column() const { return m_column; }
    // Stores the source column whose values are collected and rebuilds at
    // once when it differs.
    void setColumn(int column);

    int role() const { return m_role; }
    // Stores the role whose values are collected and rebuilds at once when it
    // differs (whatever rebuildOnSourceChange says).
    void setRole(int role);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    // The number of distinct values at the root; 0 below it (the proxy is flat).
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    // The proxy row's first source row, in the proxy index's column.
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    // The proxy row holding the source row's value; invalid for rows below the source's root.
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

private:
    void rebuild();
    void rebuildOnChange();
    void sourceDestroyed();

    bool m_rebuildOnSourceChange = true;
    int m_column = 0;
    int m_role = Qt::DisplayRole;
    std::map<int, int> m_sourceToProxy;
    std::map<int, std::set<int>> m_proxyToSource;
    QList<QMetaObject::Connection> m_sourceConnections;
};
