#pragma once

// The sort and filter proxy in front of an ArchiveObjectModel: sorts rows by
// their display names in natural order ("Fixture 2" before "Fixture 10"),
// with an extra row of object number kNoObject (such as "None") always
// first, and filters as the base proxy does. Subclasses extend the filter.
//
// A sort compares each row about log2(n) times, so the object number and
// name of each top-level source row are read from the source once and kept
// until the source next announces any change or sort() is called; the keys
// are dropped before the base proxy handles the change. This needs a source
// that announces every change of its data, as Qt models must.
//
// Thread: GUI. The source model is borrowed, as with any proxy.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtCore/QSortFilterProxyModel>

#include <vector>

class ZEPHON_CORE_EXPORT ArchiveObjectSortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ArchiveObjectSortFilterModel(QObject *parent);
    ~ArchiveObjectSortFilterModel() override;

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    // The base proxy's test; here so that subclasses can extend it.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    // When both indexes give an unsigned object number (role 257): a left
    // number of kNoObject sorts first, a right one last. Otherwise the
    // display texts compare with naturalCompare.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    // What lessThan reads of one source row.
    struct SortKey
    {
        QString name;
        uint objectNumber = 0;
        bool hasNumber = false;
        bool filled = false;
    };

    // The key of a source index, read from the cache for top-level rows.
    const SortKey &keyOf(const QModelIndex &index, SortKey &scratch) const;
    void dropKeys();

    mutable std::vector<SortKey> m_keys; // by source row, for m_keyColumn
    mutable int m_keyColumn = -1;
    QList<QMetaObject::Connection> m_sourceConnections;
};
