#pragma once

// The application-wide selection of project objects: for each kind (a
// database array id, or one of the application's own kinds) a bit set of
// selected object numbers. Changes are select, deselect, toggle and clear
// requests; while the manager is locked they are collected, and the net
// change is announced once by selectionChanged(deselected, selected): an
// object that ends the batch in the state it started in is in neither set,
// however often it changed in between.
//
// Thread: GUI. The announcement is synchronous: handlers of selectionChanged
// run inside the change call and may change the selection again, which
// announces again from inside.
//
// The kinds and their capacities are fixed at construction. Object numbers
// at or above a kind's capacity, and kinds that were not registered, are
// outside the contract; such requests change nothing.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"
#include "zephon_core/util/IdChangeSet.h"

#include <QtCore/QList>
#include <QtCore/QObject>

#include <map>
#include <utility>

class ZEPHON_CORE_EXPORT SelectionManager : public QObject
{
    Q_OBJECT

public:
    enum Flag {
        // Select the given objects that are not selected.
        Select = 1,
        // Deselect the given objects that are selected.
        Deselect = 2,
        // First deselect everything of the kind.
        Clear = 4,
    };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    // "Every kind" for clearSelection; "no kind" (ignored) for select.
    static constexpr quint32 kAllKinds = 0xFFFFFFFFu;

    // One all-clear bit set of the given capacity (number of bits) per kind.
    // A kind listed twice keeps its first capacity; a negative capacity counts as 0.
    SelectionManager(const QList<std::pair<quint32, int>> &kindCapacities, QObject *parent);
    ~SelectionManager() override;

    // The kind's selected object numbers; an empty bit set for a kind that
    // was not registered.
    const BitVector &selection(quint32 kind) const;

    // Whether object `objectNumber` of the kind is selected; -1 asks whether
    // anything of the kind is selected. Numbers at or above the capacity read
    // as not selected.
    bool isSelected(quint32 kind, int objectNumber = -1) const;

    // For each set bit n of `objects`, ascending: with Select, selects n when
    // it is not selected; otherwise, with Deselect, deselects n when it is
    // selected (Select | Deselect toggles each object). With Clear the kind is
    // first cleared (Clear | Select makes `objects` the kind's whole
    // selection). Nothing at all when the kind is kAllKinds or `objects` has
    // no bits (size 0). Bits at or above the kind's capacity are ignored.
    void select(quint32 kind, const BitVector &objects, Flags flags);

    // One object. Clear | Select (exactly) when n is the kind's only selected
    // object changes and announces nothing; otherwise Clear first clears the
    // kind. Then with Select, n is selected (Select | Deselect selects here,
    // it does not toggle); otherwise, with Deselect, n is deselected. Nothing
    // when the kind is kAllKinds or n is negative.
    void select(quint32 kind, int objectNumber, Flags flags);

    // Deselects everything of the kind, or of every kind for kAllKinds.
    void clearSelection(quint32 kind);

    // Batch changes: the net change is announced at the unlock that balances
    // the first lock. Every lock needs one unlock; an unbalanced unlock logs
    // "Unbalanced locking of selection manager" and changes nothing.
    void lock();
    void unlock();
    bool isLocked() const { return m_lockCount > 0; }

    // The number of the only set bit; -1 when none or more than one bit is set.
    static int singleSelectedIndex(const BitVector &bits);

Q_SIGNALS:
    // The net change since the last announcement. Both sets hold only kinds
    // with at least one bit set, and at least one set is not empty.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);

protected:
    // Called when the first lock is taken.
    virtual void beginBatch();
    // Called when the last lock is released, before the batch is announced.
    virtual void endBatch();
    // Called with the two net sets about to be announced (after an object
    // changed twice in the batch has left both). A derived manager may add
    // derived selections to them; nothing is announced when both are empty
    // afterwards.
    virtual void prepareSelectionChange(IdChangeSet &deselected, IdChangeSet &selected);

private:
    void markSelected(quint32 kind, const BitVector &objects);
    void markDeselected(quint32 kind, const BitVector &objects);
    void deselectAll(quint32 kind, BitVector &selection);
    void announce();

    std::map<quint32, BitVector> m_selections;
    IdChangeSet m_pendingSelected;
    IdChangeSet m_pendingDeselected;
    qint32 m_lockCount = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SelectionManager::Flags)
