#pragma once

// Base of item models whose tree the model owns itself: TreeModelItems under
// an invisible root, which is never exposed as an index. A model index holds a
// pointer to its item. Thread: GUI.
//
// Derived models build and change the tree through rootItem() and call the
// QAbstractItemModel begin/end notifications around their changes; this base
// only answers the views.
//
// An item with children reports one column; a leaf reports none, so a view
// asks a leaf for no child rows.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/TreeModelItem.h"

#include <QtCore/QAbstractItemModel>

class ZEPHON_CORE_EXPORT TreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TreeModel(QObject *parent);
    ~TreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The item behind an index of this model; the root for an invalid index.
    TreeModelItem *itemFromIndex(const QModelIndex &index) const;
    // The index of `item` at `column`; invalid for null and for the root.
    QModelIndex indexFromItem(const TreeModelItem *item, int column = 0) const;

protected:
    TreeModelItem &rootItem() { return m_root; }
    const TreeModelItem &rootItem() const { return m_root; }

private:
    // Declared last so that the tree goes before anything a derived item
    // might still look at.
    TreeModelItem m_root;
};
