#pragma once

// Checks the records of one edit transaction against the committed slots and
// applies them, all or none. Used by Database::commitContext, which holds the
// database's edit, save and data locks around it; exported for its tests.
//
// Sequence numbers step as follows: an edit adds 1 to the low 24 bits
// (keeping bits 24-31), an add adds 1 to both counters, a remove sets the
// expected value's edit step, a restore gives the object's value two edit
// steps. A record is valid only when the slot is still as the record was
// based on it.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/EditRecord.h"

#include <vector>

namespace Archive {

class ArrayBase;
class Database;

namespace Internal {

class ZEPHON_CORE_EXPORT CommitBatch
{
public:
    static constexpr quint32 nextEditSequence(quint32 value)
    {
        return (value & 0xFF000000u) | ((value + 1) & 0x00FFFFFFu);
    }
    static constexpr quint32 nextAddSequence(quint32 value)
    {
        return ((value & 0xFF000000u) + 0x01000000u) | ((value + 1) & 0x00FFFFFFu);
    }

    // `records` must outlive the batch; `stamp` is the commit time in
    // seconds since 1970-01-01 UTC, truncated to 32 bits.
    CommitBatch(Database &database, const EditRecords &records, quint32 stamp);

    // Checks every record, changing no slot (slot vectors may grow: the new
    // slots read as before). Throws code 8 for a record of an array the
    // database does not have, code 1 when any record no longer matches its
    // slot, code 23 for a restore without an object.
    void validate();
    // Applies the validated records. Should a slot no longer be as validate()
    // saw it, every slot applied so far is put back, the change logs are
    // emptied and the record's code is thrown (11 edit, 17 add, 20 remove,
    // 22 restore); no change is left half done. On success the arrays' change
    // logs hold the changes, removed and added-and-deleted ids are free,
    // changed ids are marked for saving and the object counts follow.
    void apply();

    // True after apply() when a change touched an array that is saved.
    bool changedPersistentArray() const { return m_changedPersistentArray; }

private:
    struct Step
    {
        ArrayBase *array;
        ObjectId id;
        EditKind kind;
        // The slot as validate() saw it.
        bool slotHeldObject;
        quint32 slotSequence;
        PointerBase newSlot;
    };

    [[noreturn]] void failApply(const Step &failed, std::vector<std::pair<const Step *, PointerBase>> &journal);

    Database &m_database;
    const EditRecords &m_records;
    const quint32 m_stamp;
    std::vector<Step> m_steps;
    bool m_changedPersistentArray = false;
};

} // namespace Internal
} // namespace Archive
