#include "zephon_core/archive/Database.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/CommitBatch.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/EditContext.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/archive/ThreadEditContexts.h"
#include "os/DebugOutput.h"
#include "os/Log.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimerEvent>

#include <algorithm>
#include <chrono>

namespace Archive {

namespace {

std::atomic<quint64> s_nextSerial{1};

qint64 steadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

qint32 raisedMaxDelay(qint32 quietMs, qint32 maxMs)
{
    // In 64 bits: four times a large quiet delay does not fit in 32.
    return qint32(std::min<qint64>(std::max<qint64>(maxMs, qint64(quietMs) * 4),
                                   FormatInfo::kAutoSaveDisabled));
}

quint32 commitStamp()
{
    return quint32(QDateTime::currentSecsSinceEpoch());
}

// Clears the delivering thread however delivery ends.
class DeliveringScope
{
public:
    explicit DeliveringScope(std::atomic<std::thread::id> &thread) : m_thread(thread)
    {
        m_thread.store(std::this_thread::get_id());
    }
    ~DeliveringScope() { m_thread.store(std::thread::id()); }
    DeliveringScope(const DeliveringScope &) = delete;
    DeliveringScope &operator=(const DeliveringScope &) = delete;

private:
    std::atomic<std::thread::id> &m_thread;
};

} // namespace

void Database::Lock::lock()
{
    m_mutex.lock();
    if (m_depth++ == 0)
        m_holder.store(std::this_thread::get_id());
}

void Database::Lock::unlock()
{
    if (--m_depth == 0)
        m_holder.store(std::thread::id());
    m_mutex.unlock();
}

Database::ExclusiveScope::ExclusiveScope(Database &database) : m_database(database)
{
    m_database.m_editLock.lock();
    m_database.m_saveLock.lock();
    m_database.m_deliveryLock.lock();
    m_database.m_dataLock.lock();
    m_previousDeliveringThread = m_database.m_deliveringThread.exchange(std::this_thread::get_id());
}

Database::ExclusiveScope::~ExclusiveScope()
{
    m_database.m_deliveringThread.store(m_previousDeliveringThread);
    m_database.m_dataLock.unlock();
    m_database.m_deliveryLock.unlock();
    m_database.m_saveLock.unlock();
    m_database.m_editLock.unlock();
}

Database::Database(DatabaseId id, const FormatInfo &format, std::span<const ArrayInfo> sectionTable,
                   QObject *parent)
    : QObject(parent)
    , m_serial(s_nextSerial++)
    , m_id(id)
    , m_applicationName(format.applicationName)
    , m_singleFile(format.singleFile)
    , m_binary(format.binary)
    , m_binaryExtension(format.binaryExtension)
    , m_textExtension(format.textExtension)
    , m_headerFileName(format.headerFileName)
    , m_formatVersion(format.formatVersion)
    , m_quietAutoSaveDelayMs(format.quietAutoSaveDelayMs)
    , m_maxAutoSaveDelayMs(raisedMaxDelay(format.quietAutoSaveDelayMs, format.maxAutoSaveDelayMs))
    , m_deliveryClock(&steadyMicroseconds)
    , m_autoSave(std::make_unique<AutoSaveScheduler>(*this, m_quietAutoSaveDelayMs, m_maxAutoSaveDelayMs,
                                                     [this] { autoSave(); }))
{
    m_arrays.reserve(16);
    for (const ArrayInfo &info : sectionTable) {
        if (info.id == kNoArray)
            break;
        if (info.id >= kArrayIdLimit)
            throw archive_exception(archive_exception::kUnknownArray, kNoObject, info.id, id);
        if (m_arrays.size() <= info.id)
            m_arrays.resize(size_t(info.id) + 1);
        const bool replacing = m_arrays[info.id] != nullptr;
        m_arrays[info.id] = std::make_unique<ArrayBase>(*this, info);
        if (!replacing)
            m_arrayOrder.push_back(info.id);
    }
    // Automatic connection: a commit on another thread starts the timers on
    // the database's own thread.
    connect(this, &Database::requestAutoSaveTimer, this, &Database::startAutoSaveTimer);
    ThreadEditContexts::registerDatabase(m_serial, this);
    m_initialised = true;
}

Database::~Database()
{
    ThreadEditContexts::unregisterDatabase(m_serial);
    // The calling thread's own transaction goes with the database; those of
    // other threads are dropped when those threads next begin one or end.
    ThreadEditContexts::take(m_serial);
    removeArrays();
}

void Database::setCallbacks(const DatabaseCallbacks &callbacks)
{
    std::lock_guard save(m_saveLock);
    std::lock_guard delivery(m_deliveryLock);
    m_callbacks = callbacks;
}

DatabaseCallbacks Database::callbacks() const
{
    std::lock_guard save(m_saveLock);
    std::lock_guard delivery(m_deliveryLock);
    return m_callbacks;
}

ArrayBase *Database::array(ArrayId id) const
{
    if (ArrayBase *found = findArray(id))
        return found;
    throw archive_exception(archive_exception::kArrayNotPresent, kNoObject, id, m_id);
}

ArrayBase *Database::findArray(ArrayId id) const noexcept
{
    return id < m_arrays.size() ? m_arrays[id].get() : nullptr;
}

void Database::removeArrays()
{
    ExclusiveScope scope(*this);
    m_arrays.clear();
    m_arrayOrder.clear();
    m_initialised = false;
}

void Database::clear()
{
    ExclusiveScope scope(*this);
    m_path.clear();
    m_uuid = QUuid();
    for (const ArrayId id : m_arrayOrder)
        m_arrays[id]->clear();
    m_modified = false;
}

EditContext *Database::context() const
{
    return ThreadEditContexts::find(m_serial);
}

EditContext &Database::requireContext(ArrayId arrayId, ObjectId objectId) const
{
    if (isDeliveringThread())
        throw archive_exception(archive_exception::kTransactionCallingTransponders, objectId, arrayId, m_id);
    EditContext *open = context();
    if (!open)
        throw archive_exception(archive_exception::kTransactionNotStarted, objectId, arrayId, m_id);
    return *open;
}

void Database::beginContext()
{
    if (isDeliveringThread())
        throw archive_exception(archive_exception::kTransactionCallingTransponders, kNoObject, kNoArray, m_id);
    if (context())
        throw archive_exception(archive_exception::kTransactionAlreadyStarted, kNoObject, kNoArray, m_id);
    // The context lives in the thread's own storage: nothing shared changes,
    // so no lock is taken (the storage takes the live-database table's lock,
    // which a thread ending with open transactions holds while it waits for
    // edit locks).
    ThreadEditContexts::create(m_serial);
}

void Database::addObject(ArrayId arrayId, ObjectId &objectId, PointerBase &object)
{
    EditContext &open = requireContext(arrayId, objectId);
    if (!object.hasObject())
        throw archive_exception(archive_exception::kInternalError, objectId, arrayId, m_id);
    std::lock_guard edit(m_editLock);
    ArrayBase *target = array(arrayId);
    const std::optional<ObjectId> id = target->allocateId(objectId);
    if (!id)
        throw archive_exception(archive_exception::kIdAllocationFailedOnAdd, kNoObject, arrayId, m_id);
    const EditKey key{arrayId, *id};
    if (open.records.count(key)) {
        // The transaction deletes an object that another thread removed
        // meanwhile, and the freed id came back: the two cannot both hold.
        target->releaseId(*id);
        throw archive_exception(archive_exception::kAddedObjectExists, *id, arrayId, m_id);
    }
    object.mutableBaseObject()->setObjectId(*id);
    object.setSequenceNumber(target->slot(*id).sequenceNumber());
    open.records.emplace(key, EditRecord{EditKind::Add, object, 0});
    open.pending[arrayId][*id] = object;
    objectId = *id;
}

ObjectPtr<ObjectBase> Database::editObject(ArrayId arrayId, ObjectId objectId)
{
    EditContext &open = requireContext(arrayId, objectId);
    std::lock_guard edit(m_editLock);
    const ArrayBase *target = array(arrayId);
    if (const PointerBase *pending = open.pendingEntry(arrayId, objectId))
        return pending->isDeletedMarker() ? ObjectPtr<ObjectBase>() : ObjectPtr<ObjectBase>::fromPointer(*pending);

    // Slots change only under the edit lock, which this thread holds.
    const PointerBase &committed = target->slot(objectId);
    if (!committed.hasObject())
        return {};
    std::unique_ptr<ObjectBase> copy = committed.baseObject()->clone();
    if (!copy) {
        debugPrintf("Object %u of array %u cannot be copied for editing\n", unsigned(objectId), unsigned(arrayId));
        return {};
    }
    copy->setObjectId(objectId);
    const PointerBase pointer(std::shared_ptr<ObjectBase>(copy.release(), PointerBase::CustomDeleter()),
                              committed.sequenceNumber(), committed.stamp());
    open.records.insert_or_assign(EditKey{arrayId, objectId}, EditRecord{EditKind::Edit, pointer, 0});
    open.pending[arrayId][objectId] = pointer;
    return ObjectPtr<ObjectBase>::fromPointer(pointer);
}

void Database::deleteObject(ArrayId arrayId, const PointerBase &object)
{
    const ObjectId id = object.hasObject() ? object.baseObject()->objectId() : kNoObject;
    EditContext &open = requireContext(arrayId, id);
    if (!object.hasObject())
        throw archive_exception(archive_exception::kRemovedInvalidObject, kNoObject, arrayId, m_id);
    std::lock_guard edit(m_editLock);
    ArrayBase *target = array(arrayId);

    EditContext::PendingMap &pending = open.pending[arrayId];
    const auto [entry, created] = pending.try_emplace(id);
    if (entry->second.isDeletedMarker())
        return;
    if (entry->second.hasObject() && entry->second.sequenceNumber() != object.sequenceNumber())
        throw archive_exception(archive_exception::kSequenceMismatchOnRemove, id, arrayId, m_id);

    const EditKey key{arrayId, id};
    const auto record = open.records.find(key);
    if (record == open.records.end()) {
        open.records.emplace(key, EditRecord{EditKind::Delete, PointerBase(), object.sequenceNumber()});
    } else {
        switch (record->second.kind) {
        case EditKind::Edit:
            record->second.kind = EditKind::Delete;
            record->second.expectedSequence = object.sequenceNumber();
            break;
        case EditKind::Add:
        case EditKind::AddedAndDeleted:
            record->second.kind = EditKind::AddedAndDeleted;
            record->second.object = PointerBase();
            break;
        case EditKind::Restore:
            // Restored and deleted again: nothing is left to commit, and the
            // id the restore reserved is free at once, so the thread's view
            // and the commit agree (the slot stays empty).
            open.records.erase(record);
            pending.erase(entry);
            target->releaseId(id);
            return;
        case EditKind::Delete:
            break;
        }
    }
    entry->second = PointerBase::fromMarker(PointerBase::kDeletedMarker);
}

void Database::replaceObject(ArrayId arrayId, ObjectId objectId, quint32 expectedSequence,
                             const PointerBase &object)
{
    EditContext &open = requireContext(arrayId, objectId);
    std::lock_guard edit(m_editLock);
    const ArrayBase *target = array(arrayId);
    if (open.pendingEntry(arrayId, objectId))
        throw archive_exception(archive_exception::kReplacedObjectHasPendingEdits, objectId, arrayId, m_id);
    const PointerBase &committed = target->slot(objectId);
    if (!committed.hasObject() || !object.hasObject())
        throw archive_exception(archive_exception::kReplacedInvalidObject, objectId, arrayId, m_id);
    if (committed.sequenceNumber() != expectedSequence)
        throw archive_exception(archive_exception::kSequenceMismatchOnReplace, objectId, arrayId, m_id);

    // A snapshot puts back an object that was committed under this id
    // before; readers may share it, so it is written only when it differs.
    if (object.baseObject()->objectId() != objectId)
        object.mutableBaseObject()->setObjectId(objectId);
    PointerBase entry(object);
    entry.setSequenceNumber(expectedSequence);
    open.records.insert_or_assign(EditKey{arrayId, objectId}, EditRecord{EditKind::Edit, entry, 0});
    open.pending[arrayId][objectId] = entry;
}

void Database::restoreObject(ArrayId arrayId, const PointerBase &object, quint32 expectedSequence)
{
    const ObjectId id = object.hasObject() ? object.baseObject()->objectId() : kNoObject;
    EditContext &open = requireContext(arrayId, id);
    if (!object.hasObject())
        throw archive_exception(archive_exception::kRestoredInvalidObject, kNoObject, arrayId, m_id);
    std::lock_guard edit(m_editLock);
    ArrayBase *target = array(arrayId);
    if (open.pendingEntry(arrayId, id))
        throw archive_exception(archive_exception::kRestoredObjectHasPendingEdits, id, arrayId, m_id);
    if (target->slot(id).hasObject())
        throw archive_exception(archive_exception::kRestoredObjectExists, id, arrayId, m_id);
    if (id == kNoObject || !target->allocateId(id))
        throw archive_exception(archive_exception::kIdAllocationFailedOnRestore, id, arrayId, m_id);

    open.records.insert_or_assign(EditKey{arrayId, id}, EditRecord{EditKind::Restore, object, expectedSequence});
    open.pending[arrayId][id] = object;
}

ChangeSnapshot Database::captureChanges() const
{
    ChangeSnapshot snapshot;
    const EditContext *open = context();
    if (!open)
        return snapshot;
    std::lock_guard data(m_dataLock);
    for (const auto &[arrayId, pending] : open->pending) {
        const ArrayBase *source = findArray(arrayId);
        if (!source || pending.empty())
            continue;
        auto &objects = snapshot[arrayId];
        for (const auto &entry : pending) {
            const PointerBase &committed = source->slot(entry.first);
            objects[entry.first] = committed.hasObject() ? ConstObjectPtr<ObjectBase>(committed)
                                                         : ConstObjectPtr<ObjectBase>();
        }
    }
    return snapshot;
}

void Database::commitContext()
{
    if (isDeliveringThread())
        throw archive_exception(archive_exception::kTransactionCallingTransponders, kNoObject, kNoArray, m_id);
    std::unique_lock edit(m_editLock);
    std::unique_lock save(m_saveLock);
    const std::unique_ptr<EditContext> open = ThreadEditContexts::take(m_serial);
    if (!open)
        throw archive_exception(archive_exception::kTransactionNotStarted, kNoObject, kNoArray, m_id);
    if (open->records.empty())
        return;

    bool changedPersistentArray = false;
    {
        std::lock_guard data(m_dataLock);
        open->pending.clear();
        Internal::CommitBatch batch(*this, open->records, commitStamp());
        try {
            batch.validate();
            batch.apply();
        } catch (const archive_exception &) {
            releaseReservedIds(*open);
            for (const ArrayId id : m_arrayOrder)
                m_arrays[id]->clearChangeLog();
            throw;
        }
        changedPersistentArray = batch.changedPersistentArray();
        if (changedPersistentArray)
            m_modified = true;
    }
    // From here other threads read the new state.

    std::vector<std::pair<ArrayBase *, ChangeSet>> changes;
    for (const ArrayId id : m_arrayOrder) {
        ChangeSet set = m_arrays[id]->takeChangeLog();
        if (!set.empty())
            changes.emplace_back(m_arrays[id].get(), std::move(set));
    }

    // Taking the delivery lock before letting go of the edit lock keeps the
    // deliveries of successive commits in commit order.
    std::unique_lock delivery(m_deliveryLock);
    {
        const DeliveringScope delivering(m_deliveringThread);
        save.unlock();
        edit.unlock();
        deliver(changes);
    }
    delivery.unlock();

    if (changedPersistentArray)
        Q_EMIT requestAutoSaveTimer();
}

void Database::deliver(std::vector<std::pair<ArrayBase *, ChangeSet>> &changes)
{
    const MonotonicClock clock = m_deliveryClock.load();
    const qint64 start = clock();
    for (auto &[array, set] : changes) {
        const auto shared = std::make_shared<const ChangeSet>(std::move(set));
        if (!array->objectTransponders().isEmpty()) {
            for (const ArrayObjectChange &change : *shared) {
                const ObjectChangeSignal signal(m_id, array->id(), change.objectId, change.newObject,
                                                change.oldObject);
                array->objectTransponders().notifyAll(signal);
            }
        }
        const ArrayChangeSignal signal(m_id, array->id(), shared);
        array->arrayTransponders().notifyAll(signal);
    }
    if (m_callbacks.editFinished) {
        try {
            m_callbacks.editFinished(m_id);
        } catch (const std::exception &e) {
            debugPrintf("%s - exception in the edit-finished callback\n", e.what());
        }
    }
    const qint64 elapsedUs = clock() - start;
    if (elapsedUs > kDeliveryWarningUs)
        debugPrintf("WARNING - Database::commitContext() transponders took %lldus\n", static_cast<long long>(elapsedUs));
}

void Database::rollbackContext()
{
    std::lock_guard edit(m_editLock);
    const std::unique_ptr<EditContext> open = ThreadEditContexts::take(m_serial);
    if (!open)
        return;
    if (!releaseReservedIds(*open))
        throw archive_exception(archive_exception::kInternalError, kNoObject, kNoArray, m_id);
}

bool Database::releaseReservedIds(const EditContext &context)
{
    std::lock_guard edit(m_editLock);
    bool released = true;
    for (const auto &[key, record] : context.records) {
        if (record.kind != EditKind::Add && record.kind != EditKind::AddedAndDeleted
            && record.kind != EditKind::Restore)
            continue;
        try {
            array(key.first)->releaseId(key.second);
        } catch (const archive_exception &e) {
            debugPrintf("%s - unable to free a reserved id\n", e.what());
            released = false;
        }
    }
    return released;
}

void Database::abandonContext(const EditContext &context)
{
    releaseReservedIds(context);
}

void Database::setDeliveryClock(MonotonicClock clock)
{
    m_deliveryClock.store(clock ? clock : &steadyMicroseconds);
}

void Database::startAutoSaveTimer()
{
    m_autoSave->request();
}

void Database::timerEvent(QTimerEvent *event)
{
    if (!m_autoSave->handleTimer(event->timerId()))
        QObject::timerEvent(event);
}

void Database::autoSave()
{
    std::lock_guard save(m_saveLock);
    try {
        saveDatabase(*this, 0);
    } catch (const std::runtime_error &e) {
        logPrintfCode(114, "Error autosaving database\n");
        debugPrintf("%s - autosaving database %d\n", e.what(), int(m_id));
    }
}

} // namespace Archive
