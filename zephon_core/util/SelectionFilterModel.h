#pragma once

// A proxy that shows only the rows whose objects (role 257, the object
// number) are selected in the selection manager under one selection kind;
// optionally every row while nothing of the kind is selected.
//
// The proxy does not watch the selection by itself: its owner refilters it
// when the selection changes, either by calling invalidate() or by connecting
// the manager's selectionChanged to onSelectionChanged, which refilters row
// by row (rows inserted and removed, no reset) and only when the change
// touches the proxy's kind.
//
// Thread: GUI. The manager is borrowed: the application passes its
// process-wide manager, which outlives every model; a manager destroyed
// first reads as "nothing selected".

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

class IdChangeSet;
class SelectionManager;

class ZEPHON_CORE_EXPORT SelectionFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `selectionKind` is a kind of `selectionManager` (an array id; universes
    // use 30).
    SelectionFilterModel(SelectionManager *selectionManager, qint32 selectionKind, QObject *parent);
    ~SelectionFilterModel() override;

    qint32 selectionKind() const { return m_selectionKind; }
    SelectionManager *selectionManager() const { return m_selectionManager; }
    bool showAllWhenNoneSelected() const { return m_showAllWhenNoneSelected; }
    // Stores the flag and refilters when it changed.
    void setShowAllWhenNoneSelected(bool showAll);

public Q_SLOTS:
    // For the manager's selectionChanged: refilters when either set holds
    // the proxy's kind.
    void onSelectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);

protected:
    // With showAllWhenNoneSelected and nothing of the kind selected: true.
    // Otherwise true exactly when the row's object number (role 257 of
    // column 0; 0 when missing) is selected under the kind.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QPointer<SelectionManager> m_selectionManager;
    qint32 m_selectionKind;
    bool m_showAllWhenNoneSelected = false;
};
