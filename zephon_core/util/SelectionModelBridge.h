#pragma once

// Keeps a Qt item view's selection and the selection manager in step in both
// directions. As the view's selection model it turns the view's select and
// clear requests into manager requests before applying them to itself; its
// owner hands the manager's announcements to syncFromSelectionManager, which
// applies them to the view. A re-entrancy guard (`syncing`) breaks the loop
// between the two.
//
// Abstract: a concrete bridge knows how the objects of its kind are shown in
// model() (a flat list) and which manager it talks to; it keeps its own set
// of collected object numbers for a multi-row request.
//
// Thread: GUI. The model is borrowed and must outlive the bridge.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionManager.h"

#include <QtCore/QItemSelectionModel>

#include <map>

class ZEPHON_CORE_EXPORT SelectionModelBridge : public QItemSelectionModel
{
    Q_OBJECT

public:
    // Collects the rows of changed objects per parent index and applies them
    // to the bridge as whole-row selections.
    class ZEPHON_CORE_EXPORT SelectionVisitor : public IdChangeSet::Visitor
    {
    public:
        explicit SelectionVisitor(SelectionModelBridge &bridge) : m_bridge(bridge) {}

        // Marks the row where the bridge shows the object; objects it does not
        // show are skipped.
        void visit(quint32 kind, int objectNumber) override;
        // The bridge's handlesKind().
        bool wantsKind(quint32 kind) override;

        // One selection of all collected rows (column 0, one range per run of
        // consecutive rows under each parent), passed to the bridge's
        // select() with `command`.
        void apply(QItemSelectionModel::SelectionFlags command);

    private:
        SelectionModelBridge &m_bridge;
        std::map<QModelIndex, BitVector> m_rowsByParent;
    };

    SelectionModelBridge(QAbstractItemModel *model, QObject *parent);
    ~SelectionModelBridge() override;

    // Applies a manager change to the view: the deselected objects' rows are
    // deselected, then the selected objects' rows selected. Ignored while the
    // bridge is itself pushing a change.
    void syncFromSelectionManager(const IdChangeSet &deselected, const IdChangeSet &selected);

    // One range per run of set bits in `rows`, column 0, under `parent`.
    QItemSelection buildItemSelection(const BitVector &rows, const QModelIndex &parent) const;

public Q_SLOTS:
    // Clears the bridge's kind in the manager, then the view's selection.
    void clear() override;
    // Selects or deselects the object shown at the index in the manager, then
    // applies the command to the view.
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    // Applies the command to the objects of the selection's rows in the
    // manager (Toggle flips each one), then selects those rows in the view.
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;

protected:
    // Selects the object shown at the index in the manager with `flags`.
    virtual void selectObjectOfIndex(const QModelIndex &index, SelectionManager::Flags flags) = 0;
    // Whether the bridge shows objects of the kind.
    virtual bool handlesKind(quint32 kind) = 0;
    // Where the object is shown in model(); invalid when it is not.
    virtual QModelIndex indexOfObject(quint32 kind, int objectNumber) = 0;
    // Empties the bridge's set of collected objects.
    virtual void clearPendingObjects() = 0;
    // Adds the object shown at the index to that set; false when the index
    // shows no object.
    virtual bool addPendingObject(const QModelIndex &index) = 0;
    // Selects the collected objects in the manager with `flags`.
    virtual void applyPendingObjects(SelectionManager::Flags flags) = 0;
    // Clears the bridge's kind in the manager.
    virtual void clearManagerSelection() = 0;

    bool isSyncing() const { return m_syncing; }

private:
    bool m_syncing = false;
};
