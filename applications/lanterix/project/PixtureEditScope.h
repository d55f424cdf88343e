#pragma once

// A short-lived edit of one pixture container (array 38) that records which
// slots changed and how. The object operations and undo commands that
// create, delete, move, rotate, retype, import or paste pixtures make one
// inside their edit transaction, change slots through it, and let it end:
// its records are then merged into the change log it was given (see
// PixtureChangeLog::merge) for the plan scenes and the project browser.
//
// Recording a kind for a slot: nothing once the scope holds Replaced;
// otherwise the kind's slot set is made as long as the container's end index
// (one past the highest used slot) and set at the slot. The set of Filled
// grows in steps of 1,024 slots as pixtures are added past its end; any
// kind's set grows when a slot lies past it, so no change is ever lost.
//
// Precondition: an open edit transaction on the database for the scope's
// whole life (the writable copy of the container is taken at construction;
// archive_exception code 14 without one). A container that does not exist
// gives an empty scope: containerNumber() is -1, the slot operations do
// nothing and nothing is merged.
//
// Thread: that of the edit transaction (GUI). Ownership: the change log is
// not owned and must outlive the scope.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/PixtureChangeLog.h"
#include "applications/lanterix/project/PixtureSlotEdit.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <optional>

class FixtureModel;
class Pixture;

class LANTERIX_EXPORT PixtureEditScope
{
public:
    PixtureEditScope(PixtureChangeLog &log, qint32 container,
                     Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Merges the records into the change log.
    ~PixtureEditScope();
    PixtureEditScope(const PixtureEditScope &) = delete;
    PixtureEditScope &operator=(const PixtureEditScope &) = delete;

    // The container's object number; -1 when the scope is empty.
    qint32 containerNumber() const;
    // The writable copy; null when the scope is empty.
    PixtureContainer *container() const { return m_container.get(); }
    // What the scope has recorded so far.
    const PixtureChangeLog::KindMap &records() const { return m_records; }

    // Stores `record` at `slot` (-1: the first free slot) with the elements of
    // `model` (null: none) and records Filled there. Answers the slot used;
    // -1, with nothing changed or recorded, when the slot is taken, past the
    // slots, or none is free.
    qint32 place(qint32 slot, const Pixture &record, const FixtureModel *model);
    // Replaces the record of an occupied slot and records Filled; the element
    // total follows a change of fixture model. False, and nothing changes,
    // for a free slot.
    bool replace(quint32 slot, const Pixture &record);
    // Records Emptied, then frees the slot; a free slot changes nothing.
    void remove(quint32 slot);
    // The record of an occupied slot; null for a free one.
    const Pixture *slotRecord(quint32 slot) const;
    // An editor of an occupied slot; none for a free one.
    std::optional<PixtureSlotEdit> editSlot(quint32 slot);
    // Records every kind in the editor's flags for its slot, in the order
    // Geometry, Filled, Emptied, Number, FixtureModel.
    void commitSlotEdit(const PixtureSlotEdit &edit);
    // The lowest free slot; above `slot` for nextFree. -1 when none.
    qint32 firstFree() const;
    qint32 nextFree(qint32 slot) const;
    // The whole container was replaced: the scope's records become Replaced
    // alone.
    void markContainerReplaced();

private:
    friend class PixtureSlotEdit;
    // Sets the record's fixture model and moves the container's element total
    // from the old model's elements to the new one's.
    void changeFixtureModel(Pixture &record, qint16 model);
    void record(PixtureChangeLog::Kind kind, quint32 slot);
    bool isEmpty() const { return !m_container; }

    PixtureChangeLog &m_log;
    PixtureChangeLog::KindMap m_records;
    Archive::ObjectPtr<PixtureContainer> m_container;
    qint32 m_containerNumber;
    Archive::DatabaseId m_databaseId;
};
