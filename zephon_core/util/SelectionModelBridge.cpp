#include "zephon_core/util/SelectionModelBridge.h"

#include "zephon_core/util/BitVectorHelpers.h"

#include <QtCore/QScopedValueRollback>

#include <algorithm>

void SelectionModelBridge::SelectionVisitor::visit(quint32 kind, int objectNumber)
{
    const QModelIndex index = m_bridge.indexOfObject(kind, objectNumber);
    if (!index.isValid())
        return;
    setBitGrowing(m_rowsByParent[index.parent()], std::size_t(index.row()), true);
}

bool SelectionModelBridge::SelectionVisitor::wantsKind(quint32 kind)
{
    return m_bridge.handlesKind(kind);
}

void SelectionModelBridge::SelectionVisitor::apply(QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    for (const auto &[parent, rows] : m_rowsByParent)
        selection.append(m_bridge.buildItemSelection(rows, parent));
    m_bridge.select(selection, command);
}

SelectionModelBridge::SelectionModelBridge(QAbstractItemModel *model, QObject *parent)
    : QItemSelectionModel(model, parent)
{
}

SelectionModelBridge::~SelectionModelBridge() = default;

void SelectionModelBridge::syncFromSelectionManager(const IdChangeSet &deselected,
                                                    const IdChangeSet &selected)
{
    if (m_syncing)
        return;
    const QScopedValueRollback<bool> guard(m_syncing, true);
    SelectionVisitor deselect(*this);
    deselected.accept(deselect);
    deselect.apply(QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    SelectionVisitor select(*this);
    selected.accept(select);
    select.apply(QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QItemSelection SelectionModelBridge::buildItemSelection(const BitVector &rows,
                                                        const QModelIndex &parent) const
{
    QItemSelection selection;
    const QAbstractItemModel *itemModel = model();
    if (!itemModel)
        return selection;
    forEachBitRun(rows, [&](std::size_t first, std::size_t last) {
        selection.select(itemModel->index(int(first), 0, parent), itemModel->index(int(last), 0, parent));
    });
    return selection;
}

void SelectionModelBridge::clear()
{
    if (!m_syncing) {
        const QScopedValueRollback<bool> guard(m_syncing, true);
        clearManagerSelection();
        // QItemSelectionModel::clear() comes back through select(selection);
        // the manager has already been told.
        QItemSelectionModel::clear();
        return;
    }
    QItemSelectionModel::clear();
}

void SelectionModelBridge::select(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    if (!command || m_syncing) {
        QItemSelectionModel::select(index, command);
        return;
    }
    const QScopedValueRollback<bool> guard(m_syncing, true);
    SelectionManager::Flags flags;
    if (command.testFlag(QItemSelectionModel::Select)
        || (command.testFlag(QItemSelectionModel::Toggle) && !isSelected(index)))
        flags = SelectionManager::Select;
    else
        flags = SelectionManager::Deselect;
    if (command.testFlag(QItemSelectionModel::Clear))
        flags |= SelectionManager::Clear;
    selectObjectOfIndex(index, flags);
    // QItemSelectionModel::select(index) comes back through the virtual
    // select(selection); with `syncing` still set it goes straight to the view
    // instead of applying the command to the manager a second time (which
    // would undo a toggle).
    QItemSelectionModel::select(index, command);
}

void SelectionModelBridge::select(const QItemSelection &selection,
                                  QItemSelectionModel::SelectionFlags command)
{
    if (!command || m_syncing) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    QItemSelection rowSelection;
    {
        const QScopedValueRollback<bool> guard(m_syncing, true);
        SelectionManager::Flags flags;
        if (command.testFlag(QItemSelectionModel::Select))
            flags = SelectionManager::Select;
        else if (command.testFlag(QItemSelectionModel::Toggle))
            flags = SelectionManager::Select | SelectionManager::Deselect;
        else
            flags = SelectionManager::Deselect;
        if (command.testFlag(QItemSelectionModel::Clear))
            flags |= SelectionManager::Clear;

        BitVector rows(std::size_t(std::max(model() ? model()->rowCount() : 0, 0)));
        clearPendingObjects();
        const QModelIndexList indexes = selection.indexes();
        QModelIndex parent;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QModelIndex &index = indexes[i];
            if (i == 0) {
                parent = index.parent();
            } else if (index.parent() != parent) {
                // The bridged models are flat lists; a selection spanning
                // parents keeps the objects met so far and selects no rows.
                rows.reset();
                break;
            }
            if (addPendingObject(index))
                setBitGrowing(rows, std::size_t(index.row()), true);
        }
        rowSelection = buildItemSelection(rows, parent);
        applyPendingObjects(flags);
    }
    QItemSelectionModel::select(rowSelection, command);
}
