#include "zephon_core/util/SelectionManager.h"

#include <QtCore/qlogging.h>

#include <algorithm>

namespace {

// target |= source, growing `target` to the length of `source` first.
void orInto(BitVector &target, const BitVector &source)
{
    if (target.size() < source.size())
        target.resize(source.size());
    if (target.size() == source.size()) {
        target |= source;
        return;
    }
    BitVector widened = source;
    widened.resize(target.size());
    target |= widened;
}

// Records that `objects` changed towards one state (selected or deselected).
// An object that is thereby back in its state of the batch start leaves the
// opposite pending set instead of joining its own, so the two sets hold the
// exact net change however often an object changes within a batch.
void recordChange(IdChangeSet &towards, IdChangeSet &away, quint32 kind, const BitVector &objects)
{
    if (objects.none())
        return;
    BitVector remaining = objects;
    if (away.contains(kind)) {
        BitVector &undone = away.bitsOf(kind);
        const std::size_t length = std::max(undone.size(), remaining.size());
        undone.resize(length);
        remaining.resize(length);
        const BitVector back = undone & remaining;
        undone -= back;
        remaining -= back;
    }
    if (remaining.any())
        orInto(towards.bitsOf(kind), remaining);
}

// recordChange for one object of a kind whose selection has `length` bits.
void recordChange(IdChangeSet &towards, IdChangeSet &away, quint32 kind, std::size_t n, std::size_t length)
{
    if (away.contains(kind)) {
        BitVector &undone = away.bitsOf(kind);
        if (n < undone.size() && undone.test(n)) {
            undone.reset(n);
            return;
        }
    }
    BitVector &bits = towards.bitsOf(kind);
    if (bits.size() < length)
        bits.resize(length);
    bits.set(n);
}

} // namespace

SelectionManager::SelectionManager(const QList<std::pair<quint32, int>> &kindCapacities,
                                   QObject *parent)
    : QObject(parent)
{
    for (const auto &[kind, capacity] : kindCapacities)
        m_selections.try_emplace(kind, BitVector(std::size_t(std::max(capacity, 0))));
}

SelectionManager::~SelectionManager() = default;

const BitVector &SelectionManager::selection(quint32 kind) const
{
    static const BitVector empty;
    const auto it = m_selections.find(kind);
    return it == m_selections.end() ? empty : it->second;
}

bool SelectionManager::isSelected(quint32 kind, int objectNumber) const
{
    const BitVector &bits = selection(kind);
    if (bits.empty())
        return false;
    if (objectNumber == -1)
        return bits.any();
    return objectNumber >= 0 && std::size_t(objectNumber) < bits.size() && bits.test(std::size_t(objectNumber));
}

void SelectionManager::select(quint32 kind, const BitVector &objects, Flags flags)
{
    if (kind == kAllKinds || objects.empty())
        return;
    const auto it = m_selections.find(kind);
    if (it == m_selections.end())
        return;
    BitVector &selected = it->second;
    if (flags.testFlag(Clear))
        deselectAll(kind, selected);

    BitVector given = objects;
    given.resize(selected.size());
    // Each bit is decided on its own, so whole blocks can be taken at once.
    BitVector toSelect(selected.size());
    BitVector toDeselect(selected.size());
    if (flags.testFlag(Select))
        toSelect = given - selected;
    if (flags.testFlag(Deselect))
        toDeselect = given & selected;
    selected |= toSelect;
    selected -= toDeselect;
    markSelected(kind, toSelect);
    markDeselected(kind, toDeselect);
    announce();
}

void SelectionManager::select(quint32 kind, int objectNumber, Flags flags)
{
    if (kind == kAllKinds || objectNumber < 0)
        return;
    const auto it = m_selections.find(kind);
    if (it == m_selections.end())
        return;
    BitVector &selected = it->second;
    const std::size_t n = std::size_t(objectNumber);
    const bool inRange = n < selected.size();

    if (flags == Flags(Clear | Select)) {
        if (inRange && singleSelectedIndex(selected) == objectNumber)
            return;
        deselectAll(kind, selected);
    } else if (flags.testFlag(Clear)) {
        deselectAll(kind, selected);
    }

    if (inRange) {
        if (flags.testFlag(Select)) {
            if (!selected.test(n)) {
                selected.set(n);
                recordChange(m_pendingSelected, m_pendingDeselected, kind, n, selected.size());
            }
        } else if (flags.testFlag(Deselect) && selected.test(n)) {
            selected.reset(n);
            recordChange(m_pendingDeselected, m_pendingSelected, kind, n, selected.size());
        }
    }
    announce();
}

void SelectionManager::clearSelection(quint32 kind)
{
    if (kind == kAllKinds) {
        for (auto &[eachKind, selected] : m_selections)
            deselectAll(eachKind, selected);
    } else if (const auto it = m_selections.find(kind); it != m_selections.end()) {
        deselectAll(kind, it->second);
    }
    announce();
}

void SelectionManager::lock()
{
    if (m_lockCount++ == 0)
        beginBatch();
}

void SelectionManager::unlock()
{
    if (m_lockCount == 0) {
        qWarning("Unbalanced locking of selection manager");
        return;
    }
    if (--m_lockCount == 0) {
        endBatch();
        announce();
    }
}

int SelectionManager::singleSelectedIndex(const BitVector &bits)
{
    const std::size_t first = bits.find_first();
    if (first == BitVector::npos || bits.find_next(first) != BitVector::npos)
        return -1;
    return int(first);
}

void SelectionManager::beginBatch() {}

void SelectionManager::endBatch() {}

void SelectionManager::prepareSelectionChange(IdChangeSet &, IdChangeSet &) {}

void SelectionManager::markSelected(quint32 kind, const BitVector &objects)
{
    recordChange(m_pendingSelected, m_pendingDeselected, kind, objects);
}

void SelectionManager::markDeselected(quint32 kind, const BitVector &objects)
{
    recordChange(m_pendingDeselected, m_pendingSelected, kind, objects);
}

void SelectionManager::deselectAll(quint32 kind, BitVector &selection)
{
    if (selection.none())
        return;
    markDeselected(kind, selection);
    selection.reset();
}

void SelectionManager::announce()
{
    if (m_lockCount > 0 || (m_pendingSelected.isEmpty() && m_pendingDeselected.isEmpty()))
        return;
    // Taken out first: a handler that changes the selection again starts a
    // fresh batch and announces it from inside the signal.
    IdChangeSet deselected = std::exchange(m_pendingDeselected, IdChangeSet());
    IdChangeSet selected = std::exchange(m_pendingSelected, IdChangeSet());

    // recordChange keeps the sets net: no object is in both. Kinds whose
    // changes all went back are still present, without bits.
    deselected.removeEmptyKinds();
    selected.removeEmptyKinds();

    prepareSelectionChange(deselected, selected);
    if (!deselected.isEmpty() || !selected.isEmpty())
        Q_EMIT selectionChanged(deselected, selected);
}
