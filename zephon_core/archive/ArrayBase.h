#pragma once

// One numbered array of a database: a vector of slots indexed by object id,
// each holding a shared committed object (or none), its sequence number and
// its modification stamp; with the array's id allocator, its marks for
// incremental saving, its transponder registries and the change log of the
// commit being applied. Owned by its Database.
//
// Sequence numbers: bits 0-23 count every committed change of the slot (add,
// edit, remove), bits 24-31 the objects ever added to it. An id at or beyond
// the end of the slots reads as an empty slot with sequence number 0.
//
// Thread: any. Committed reads take the database's data lock; reads through
// the calling thread's transaction consult its pending view first; the
// allocator is guarded by the edit lock, the save marks by the save lock.
// The commit changes slots holding the edit, save and data locks.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ChangeSet.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/DatabaseCallbacks.h"
#include "zephon_core/archive/IdAllocator.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/TransponderRegistry.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>
#include <vector>

class InStream;
class OutStream;

namespace Archive {

class Database;

namespace Internal {
class CommitBatch;
}

class ZEPHON_CORE_EXPORT ArrayBase
{
public:
    // Ids that an array without capacity accepts from a file: ids only a
    // damaged file holds must not size the slot vector (24 bytes a slot).
    static constexpr quint32 kUnlimitedLoadLimit = 1u << 22;

    ArrayBase(Database &database, const ArrayInfo &info);
    ArrayBase(const ArrayBase &) = delete;
    ArrayBase &operator=(const ArrayBase &) = delete;
    ~ArrayBase();

    ArrayId id() const { return m_id; }
    const QString &name() const { return m_name; }
    quint32 flags() const { return m_flags; }
    // Under the save lock (the storage form and segment size live here).
    void setFlags(quint32 flags) { m_flags = flags; }
    bool isTransient() const { return ArrayInfo::isTransient(m_flags); }
    // The storage form of the array's files, under the save lock; returns
    // whether the array was binary before.
    bool isBinary() const { return (m_flags & ArrayInfo::kBinaryForm) != 0; }
    bool setBinary(bool binary);
    // 0: one file for the whole array; n: a folder of files of n ids each.
    // Under the save lock; returns the previous size. Size 0 also lifts the
    // transient marking (restoring the previous size restores it).
    quint32 segmentSize() const { return ArrayInfo::segmentSize(m_flags); }
    quint32 setSegmentSize(quint32 size);
    // Highest id + 1; 0 for an unlimited array.
    quint32 capacity() const { return m_capacity; }
    Database &database() const { return m_database; }

    // Committed state, under the data lock.
    quint32 objectCount() const;
    // The length of the slot vector: the highest id ever stored + 1.
    quint32 slotCount() const;
    // The slot as a pointer: object (or none), sequence number and stamp.
    ConstObjectPtr<ObjectBase> objectAt(ObjectId id) const;
    // The first committed object with an id above `after` (kNoObject: from
    // the start), or an empty pointer. Throws code 12 when `after` is at or
    // beyond the end of the slots.
    ConstObjectPtr<ObjectBase> nextObject(ObjectId after) const;

    // As the calling thread's transaction sees the array: its pending copies,
    // additions and restores win, its deletions read as empty. On the
    // thread delivering the database's changes, the committed state.
    ConstObjectPtr<ObjectBase> objectInContext(ObjectId id) const;
    // As nextObject through the transaction: pending additions beyond the
    // slots included, pending deletions skipped. Throws code 12 only when in
    // addition no pending id of the thread is at or above `after`.
    ConstObjectPtr<ObjectBase> nextObjectInContext(ObjectId after) const;
    // Archive::editObject for this array and database.
    ObjectPtr<ObjectBase> editObject(ObjectId id) const;

    // Id allocation, under the edit lock. kAnyObject asks for any id; a given
    // id is refused when its slot holds an object or the allocator refuses it.
    [[nodiscard]] std::optional<ObjectId> allocateId(ObjectId requested);
    // Throws code 10 when the slot holds an object.
    void releaseId(ObjectId id);
    const IdAllocator &idAllocator() const { return m_allocator; }

    // Ids changed since the last incremental save, under the save lock.
    // Transient arrays mark none.
    const BitVector &idsToSave() const { return m_idsToSave; }
    bool isMarkedForSaving(ObjectId id) const { return id < m_idsToSave.size() && m_idsToSave.test(id); }
    void markForSaving(ObjectId id);
    void clearSaveMarks() { m_idsToSave.clear(); }

    // Storage (ArrayFiles.cpp). Both do nothing for a transient array.
    // load: from `stream` (the single-file layout) when given, otherwise
    // from `folder`: FOLDER/NAME as a folder of segment files, else the file
    // FOLDER/NAME.<binary extension>, else FOLDER/NAME.<text extension>;
    // none of them leaves the array empty. The form and segment size found
    // on disk become the array's. `version` is the highest version accepted;
    // objects of files of another version are marked for saving. `context`
    // is stream context value 2 of the files opened here. `loadedVersion`,
    // when given, is raised to the versions of the files read. Throws code 9
    // for an entry the array cannot hold (see loadSlot) or a segment file
    // name that gives no segment size, and passes stream errors on.
    // Call with all four locks held, on the thread opening the database.
    void load(InStream *stream, const QString &folder, quint16 version, const QVariant &context,
              quint16 *loadedVersion);
    // save: into `stream` (the single-file layout) when given: every slot.
    // Otherwise into `folder`, unless `full` only when an id is marked:
    // FOLDER/NAME.SUFFIX for segment size 0, else the folder FOLDER/NAME
    // with the files FIRST-LAST.SUFFIX (FIRST.SUFFIX for size 1) of the
    // segments holding a marked id (all of them when `full`). An incremental
    // save clears the marks afterwards, a full one keeps them. Files carry
    // `version` and a null header blob. Callbacks [2] and [3] are called
    // when given. Stream errors are thrown (std::runtime_error); a folder
    // that cannot be made throws code 7. Call with the save lock held.
    void save(OutStream *stream, quint16 version, const QString &folder, bool full,
              const DatabaseCallbacks *callbacks);

    // Stores one entry read from a file (all four locks held, while the
    // database is opened): an empty slot keeps only its sequence number and
    // stamp; an object gets the id, the id is taken from the allocator and
    // the object count rises. The slot vector grows to id + 1. Throws code 9
    // (the id and this array) for an id at or above the capacity (at or
    // above kUnlimitedLoadLimit without capacity), or when the slot already
    // holds an object.
    void loadSlot(ObjectId id, PointerBase value);

    TransponderRegistry &objectTransponders() { return m_objectTransponders; }
    TransponderRegistry &arrayTransponders() { return m_arrayTransponders; }

private:
    friend class Database;
    friend class Internal::CommitBatch;

    // Slot access for the commit and the database (locks held by the caller).
    const PointerBase &slot(ObjectId id) const;
    void setSlot(ObjectId id, PointerBase value);
    void growSlots(quint32 count);
    // Enters a change in the log; an entry already there for the id stays.
    void recordChange(ArrayObjectChange change);
    ChangeSet takeChangeLog();
    void clearChangeLog() { m_changeLog.clear(); }
    // Empties every slot and the allocator, marks and log (all locks held).
    void clear();
    // The id of the first committed object after `after` (kNoObject: from
    // the start), or the slot count when there is none.
    quint64 nextCommitted(ObjectId after) const;

    const ArrayId m_id;
    quint32 m_flags;
    const QString m_name;
    const quint32 m_capacity;
    Database &m_database;

    std::vector<PointerBase> m_slots; // data lock (changed under all but delivery)
    quint32 m_objectCount = 0;        // data lock
    IdAllocator m_allocator;          // edit lock
    BitVector m_idsToSave;            // save lock
    TransponderRegistry m_objectTransponders;
    TransponderRegistry m_arrayTransponders;
    ChangeSet m_changeLog; // edit + save locks, during a commit
};

} // namespace Archive
