#include "zephon_core/util/SelectionFilterModel.h"

#include "zephon_core/util/ArchiveObjectModel.h"
#include "zephon_core/util/IdChangeSet.h"
#include "zephon_core/util/SelectionManager.h"

#include <limits>

SelectionFilterModel::SelectionFilterModel(SelectionManager *selectionManager, qint32 selectionKind,
                                           QObject *parent)
    : QSortFilterProxyModel(parent), m_selectionManager(selectionManager), m_selectionKind(selectionKind)
{
}

SelectionFilterModel::~SelectionFilterModel() = default;

void SelectionFilterModel::setShowAllWhenNoneSelected(bool showAll)
{
    if (showAll == m_showAllWhenNoneSelected)
        return;
    m_showAllWhenNoneSelected = showAll;
    invalidateFilter();
}

void SelectionFilterModel::onSelectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    const quint32 kind = quint32(m_selectionKind);
    if (deselected.contains(kind) || selected.contains(kind))
        invalidateFilter();
}

bool SelectionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const quint32 kind = quint32(m_selectionKind);
    if (m_showAllWhenNoneSelected && !(m_selectionManager && m_selectionManager->isSelected(kind, -1)))
        return true;
    if (!m_selectionManager)
        return false;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const uint objectNumber = index.data(ArchiveObjectModel::kObjectIdRole).toUInt();
    // The manager reads -1 as "anything selected"; an extra row such as
    // "None" (kNoObject) is never a selected object.
    if (objectNumber > uint(std::numeric_limits<int>::max()))
        return false;
    return m_selectionManager->isSelected(kind, int(objectNumber));
}
