#pragma once

// One node of a TreeModel: its values per (column, role), its children in
// display order, and a link to the item it hangs under. Thread: GUI (the
// model's). Ownership: an item owns its children and destroys them with
// itself; the root item of a model is a member of the model.
//
// An item made with a parent is appended to that parent's children and owned
// by it, so it must be made with new and never deleted by the caller unless it
// was first taken out with takeChild. Deleting an item that still has a parent
// removes it from that parent's children.
//
// Item classes derive from this one to give items their own flags or computed
// data. Items emit nothing: the model that changes them notifies its views.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QMap>
#include <QtCore/QSharedData>
#include <QtCore/QVariant>

#include <memory>
#include <utility>
#include <vector>

class ZEPHON_CORE_EXPORT TreeModelItem
{
public:
    // With a parent, the new item becomes the parent's last child.
    explicit TreeModelItem(TreeModelItem *parent = nullptr);
    virtual ~TreeModelItem();

    TreeModelItem(const TreeModelItem &) = delete;
    TreeModelItem &operator=(const TreeModelItem &) = delete;

    // Qt::ItemIsEnabled; item classes override it.
    virtual Qt::ItemFlags flags(const QModelIndex &index) const;
    // The value stored for (column, role), or an invalid QVariant.
    virtual QVariant data(int column, int role) const;

    // Stores `value` for (column, role), replacing an earlier value. A record
    // shared with another item is copied first, so the other item keeps its
    // values. Always true.
    bool setData(int column, const QVariant &value, int role);

    // Shares the values of `source` with this item (replacing this item's own);
    // the two separate again on the first setData of either.
    void copyValues(const TreeModelItem &source);

    TreeModelItem *parentItem() const { return m_parent; }
    int childCount() const { return int(m_children.size()); }
    // The child at `row`, or null outside 0..childCount() - 1.
    TreeModelItem *child(int row) const;
    // The item's position among its parent's children; 0 without a parent.
    int row() const;
    // The first child whose data(column, role) equals `value`, or null.
    TreeModelItem *findChild(int column, int role, const QVariant &value) const;

    // Inserts `item` (which must have no parent) before `row`, clamped to
    // 0..childCount(). Returns the item, now owned by this one.
    TreeModelItem *insertChild(int row, std::unique_ptr<TreeModelItem> item);
    // Takes the child at `row` out of the tree and hands it to the caller;
    // null when `row` is out of range.
    std::unique_ptr<TreeModelItem> takeChild(int row);
    // Destroys `count` children from `row`; rows outside the list are ignored.
    void removeChildren(int row, int count);

private:
    // Ordered by column, then role.
    using ValueKey = std::pair<int, int>;
    struct Values : QSharedData
    {
        QMap<ValueKey, QVariant> byKey;
    };

    TreeModelItem *m_parent = nullptr;
    std::vector<std::unique_ptr<TreeModelItem>> m_children;
    // Null until the first value is stored.
    QSharedDataPointer<Values> m_values;
};
