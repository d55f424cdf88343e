#include "zephon_core/archive/CommitBatch.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "os/DebugOutput.h"

namespace Archive::Internal {

namespace {

int applyErrorCode(EditKind kind)
{
    switch (kind) {
    case EditKind::Edit:
        return archive_exception::kSwapError;
    case EditKind::Add:
        return archive_exception::kAddedObjectExists;
    case EditKind::Delete:
        return archive_exception::kSequenceMismatchOnRemove;
    case EditKind::Restore:
        return archive_exception::kRestoredObjectExists;
    case EditKind::AddedAndDeleted:
        break;
    }
    return archive_exception::kInternalError;
}

int countChange(EditKind kind)
{
    if (kind == EditKind::Add || kind == EditKind::Restore)
        return 1;
    return kind == EditKind::Delete ? -1 : 0;
}

} // namespace

CommitBatch::CommitBatch(Database &database, const EditRecords &records, quint32 stamp)
    : m_database(database), m_records(records), m_stamp(stamp)
{
}

void CommitBatch::validate()
{
    m_steps.clear();
    m_steps.reserve(m_records.size());
    bool valid = true;
    for (const auto &[key, record] : m_records) {
        const auto [arrayId, id] = key;
        ArrayBase *array = m_database.findArray(arrayId);
        if (!array)
            throw archive_exception(archive_exception::kArrayNotPresent, id, arrayId, m_database.id());
        if (record.kind == EditKind::AddedAndDeleted)
            continue;
        const PointerBase &slot = array->slot(id);
        const quint32 based = record.object.sequenceNumber();
        Step step{array, id, record.kind, slot.hasObject(), slot.sequenceNumber(), PointerBase()};
        switch (record.kind) {
        case EditKind::Edit:
            valid = valid && slot.hasObject() && slot.sequenceNumber() == based;
            step.newSlot = PointerBase(record.object);
            step.newSlot.setSequenceNumber(nextEditSequence(based));
            break;
        case EditKind::Add:
            valid = valid && !slot.hasObject() && slot.sequenceNumber() == based;
            step.newSlot = PointerBase(record.object);
            step.newSlot.setSequenceNumber(nextAddSequence(based));
            break;
        case EditKind::Delete:
            valid = valid && slot.hasObject() && slot.sequenceNumber() == record.expectedSequence;
            step.newSlot.setSequenceNumber(nextEditSequence(record.expectedSequence));
            break;
        case EditKind::Restore:
            if (!record.object.hasObject())
                throw archive_exception(archive_exception::kRestoredInvalidObject, id, arrayId, m_database.id());
            valid = valid && !slot.hasObject()
                    && (record.expectedSequence == EditRecord::kNoCheck
                        || slot.sequenceNumber() == nextEditSequence(record.expectedSequence));
            step.newSlot = PointerBase(record.object);
            step.newSlot.setSequenceNumber(nextEditSequence(nextEditSequence(based)));
            break;
        case EditKind::AddedAndDeleted:
            break;
        }
        step.newSlot.setStamp(m_stamp);
        m_steps.push_back(std::move(step));
    }
    if (!valid) {
        m_steps.clear();
        throw archive_exception(archive_exception::kCommitFailure, kNoObject, kNoArray, m_database.id());
    }
    // Growing first leaves apply() nothing that can fail for want of memory
    // half-way; the new slots are empty with sequence number 0, as before.
    for (const Step &step : m_steps) {
        if (step.kind == EditKind::Add || step.kind == EditKind::Restore)
            step.array->growSlots(step.id + 1);
    }
}

void CommitBatch::apply()
{
    std::vector<std::pair<const Step *, PointerBase>> journal;
    journal.reserve(m_steps.size());
    for (const Step &step : m_steps) {
        const PointerBase &current = step.array->slot(step.id);
        if (current.hasObject() != step.slotHeldObject || current.sequenceNumber() != step.slotSequence)
            failApply(step, journal);
        journal.emplace_back(&step, current);
        step.array->setSlot(step.id, step.newSlot);
        step.array->m_objectCount += countChange(step.kind);
        step.array->recordChange(ArrayObjectChange{step.id, ConstObjectPtr<ObjectBase>(step.newSlot),
                                                   ConstObjectPtr<ObjectBase>(journal.back().second)});
    }

    // Every slot is in place; what follows cannot leave a change half done.
    for (const Step &step : m_steps) {
        if (step.kind == EditKind::Delete)
            step.array->m_allocator.release(step.id);
        step.array->markForSaving(step.id);
        m_changedPersistentArray = m_changedPersistentArray || !step.array->isTransient();
    }
    for (const auto &[key, record] : m_records) {
        if (record.kind != EditKind::AddedAndDeleted)
            continue;
        try {
            m_database.array(key.first)->releaseId(key.second);
        } catch (const archive_exception &e) {
            debugPrintf("%s - unable to release the id of an object added and deleted again\n", e.what());
        }
    }
}

void CommitBatch::failApply(const Step &failed, std::vector<std::pair<const Step *, PointerBase>> &journal)
{
    const archive_exception error(applyErrorCode(failed.kind), failed.id, failed.array->id(), m_database.id());
    debugPrintf("%s - unable to handle archive exception when applying edits\n", error.what());
    for (auto entry = journal.rbegin(); entry != journal.rend(); ++entry) {
        const Step &step = *entry->first;
        step.array->setSlot(step.id, std::move(entry->second));
        step.array->m_objectCount -= countChange(step.kind);
    }
    for (const Step &step : m_steps)
        step.array->clearChangeLog();
    throw error;
}

} // namespace Archive::Internal
