#pragma once

// An in-memory object database: numbered arrays of shared, read-only
// objects, changed only through per-thread edit transactions whose commit is
// checked against the slots' sequence numbers, applied whole or not at all,
// and then announced to the arrays' transponders on the committing thread.
// Made and owned by the process-wide registry (DatabaseRegistry.h); owns its
// arrays.
//
// Thread: any. Four recursive locks, always taken in the order
//   edit -> save -> delivery -> data
//   edit:     begin, every change inside a transaction, rollback, commit up
//             to the start of delivery;
//   save:     commit up to the start of delivery, saves;
//   delivery: held by the delivering thread while change signals run;
//   data:     reads of committed slots, and the commit while it changes them.
// Receivers read under the data lock while the delivery lock is held, so
// whoever needs both takes the delivery lock first (ExclusiveScope does).
// The thread that delivers a commit's changes, opens or clears the database
// reads the committed state and cannot begin a transaction meanwhile.
// The object lives on the thread that made it; its autosave timers run there.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/AutoSaveScheduler.h"
#include "zephon_core/archive/ChangeSet.h"
#include "zephon_core/archive/ChangeSnapshot.h"
#include "zephon_core/archive/DatabaseCallbacks.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace Archive {

class ArrayBase;
struct EditContext;
class ThreadEditContexts;

class ZEPHON_CORE_EXPORT Database : public QObject
{
    Q_OBJECT
public:
    // A recursive mutex that knows the thread holding it. Meets BasicLockable.
    class ZEPHON_CORE_EXPORT Lock
    {
    public:
        void lock();
        void unlock();
        bool isHeldByCurrentThread() const { return m_holder.load() == std::this_thread::get_id(); }
        // By any thread; a snapshot that may change at once.
        bool isHeld() const { return m_holder.load() != std::thread::id(); }

    private:
        std::recursive_mutex m_mutex;
        std::atomic<std::thread::id> m_holder{};
        int m_depth = 0; // guarded by m_mutex
    };

    // Holds all four locks in order and marks the calling thread as
    // delivering, for work that must see and change the whole database alone
    // (opening, clearing). Nests on one thread.
    class ZEPHON_CORE_EXPORT ExclusiveScope
    {
    public:
        explicit ExclusiveScope(Database &database);
        ~ExclusiveScope();
        ExclusiveScope(const ExclusiveScope &) = delete;
        ExclusiveScope &operator=(const ExclusiveScope &) = delete;

    private:
        Database &m_database;
        std::thread::id m_previousDeliveringThread;
    };

    // Microseconds from a monotonic clock.
    using MonotonicClock = qint64 (*)();
    // The longest delivery that goes unreported.
    static constexpr qint64 kDeliveryWarningUs = 5000;
    // Section tables use array ids below this.
    static constexpr ArrayId kArrayIdLimit = 65536;

    // Makes the arrays of `sectionTable` (up to a record with id kNoArray) in
    // table order; a later record replaces an earlier one of the same id.
    // The maximum autosave delay is raised to at least four times the quiet
    // delay. Throws code 6 for an array id at or above kArrayIdLimit.
    Database(DatabaseId id, const FormatInfo &format, std::span<const ArrayInfo> sectionTable,
             QObject *parent = nullptr);
    ~Database() override;

    DatabaseId id() const { return m_id; }
    bool isInitialised() const { return m_initialised; }

    // The storage format; set at construction, changed by the storage code
    // under the save lock.
    const QString &applicationName() const { return m_applicationName; }
    bool isSingleFile() const { return m_singleFile; }
    void setSingleFile(bool singleFile) { m_singleFile = singleFile; }
    bool isBinary() const { return m_binary; }
    void setBinary(bool binary) { m_binary = binary; }
    const QString &binaryExtension() const { return m_binaryExtension; }
    const QString &textExtension() const { return m_textExtension; }
    const QString &headerFileName() const { return m_headerFileName; }
    quint16 formatVersion() const { return m_formatVersion; }
    void setFormatVersion(quint16 version) { m_formatVersion = version; }
    qint32 quietAutoSaveDelayMs() const { return m_quietAutoSaveDelayMs; }
    qint32 maxAutoSaveDelayMs() const { return m_maxAutoSaveDelayMs; }

    // Identity and storage place; guarded by the save lock.
    QUuid uuid() const { return m_uuid; }
    void setUuid(const QUuid &uuid) { m_uuid = uuid; }
    QUuid revisionUuid() const { return m_revisionUuid; }
    void setRevisionUuid(const QUuid &uuid) { m_revisionUuid = uuid; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // Opaque bytes stored in the storage's header.
    QByteArray headerBlob() const { return m_headerBlob; }
    void setHeaderBlob(const QByteArray &blob) { m_headerBlob = blob; }

    // Set by a commit that changed a persistent array; cleared by a save.
    bool isModified() const { return m_modified.load(); }
    void setModified(bool modified) { m_modified.store(modified); }

    // Copied into the database when it is opened. Not from a change-signal
    // receiver (it waits for the save lock, which a waiting committer holds).
    void setCallbacks(const DatabaseCallbacks &callbacks);
    DatabaseCallbacks callbacks() const;

    // The array of `id`; throws code 8 when the database has none.
    ArrayBase *array(ArrayId id) const;
    ArrayBase *findArray(ArrayId id) const noexcept;
    // Array ids in section-table order: every loop over all arrays uses it.
    const std::vector<ArrayId> &arrayOrder() const { return m_arrayOrder; }
    // Destroys every array (closing); clears the initialised flag.
    void removeArrays();
    // Empties every array, clears the path, the identifier and the modified
    // flag. Other threads' open transactions fail at their commit.
    void clear();

    Lock &editLock() const { return m_editLock; }
    Lock &saveLock() const { return m_saveLock; }
    Lock &dataLock() const { return m_dataLock; }
    Lock &deliveryLock() const { return m_deliveryLock; }
    // True on the thread delivering this database's change signals (or
    // opening or clearing it).
    bool isDeliveringThread() const { return m_deliveringThread.load() == std::this_thread::get_id(); }

    // The calling thread's transaction. Each throws code 15 on the
    // delivering thread; the changes throw code 14 without a transaction.
    void beginContext();
    // Checks every change against the committed slots and applies all or
    // none (code 1 when a change no longer matches: nothing applied, the ids
    // the transaction reserved are free again); then delivers the change
    // signals and calls editFinished. The transaction is closed either way.
    // Without a transaction: code 14.
    void commitContext();
    // Discards the transaction and frees the ids it reserved; without a
    // transaction, nothing. Code 0 when an id could not be freed (the
    // transaction is closed anyway).
    void rollbackContext();
    // The calling thread's open transaction, or null.
    EditContext *context() const;

    void addObject(ArrayId arrayId, ObjectId &objectId, PointerBase &object);
    ObjectPtr<ObjectBase> editObject(ArrayId arrayId, ObjectId objectId);
    void deleteObject(ArrayId arrayId, const PointerBase &object);
    void replaceObject(ArrayId arrayId, ObjectId objectId, quint32 expectedSequence, const PointerBase &object);
    void restoreObject(ArrayId arrayId, const PointerBase &object, quint32 expectedSequence);
    // The committed pointers of every object the transaction touched.
    ChangeSnapshot captureChanges() const;

    // For tests: the clock that times deliveries (null restores the default).
    void setDeliveryClock(MonotonicClock clock);

    // The autosave timers (on the database's thread); tests replace their
    // timer source.
    AutoSaveScheduler &autoSaveScheduler() { return *m_autoSave; }

Q_SIGNALS:
    // Emitted by commits that changed a persistent array, after delivery.
    void requestAutoSaveTimer();

public Q_SLOTS:
    // Starts the autosave timers (on the database's thread): the quiet timer
    // again, the maximum timer unless it runs. Nothing when the quiet delay
    // is FormatInfo::kAutoSaveDisabled.
    void startAutoSaveTimer();

protected:
    // An autosave timer saves the database (not full, no new revision) under
    // the save lock; a failure is logged with code 114 and leaves the
    // modified flag set, so the next request tries again. Other timers pass
    // to QObject.
    void timerEvent(QTimerEvent *event) override;

private:
    friend class ThreadEditContexts;

    EditContext &requireContext(ArrayId arrayId, ObjectId objectId) const;
    void deliver(std::vector<std::pair<ArrayBase *, ChangeSet>> &changes);
    // Frees the reserved ids of a transaction that ends uncommitted; false
    // when one could not be freed (reported on the debug output).
    bool releaseReservedIds(const EditContext &context);
    // A transaction left open by a thread that ended.
    void abandonContext(const EditContext &context);
    void autoSave();

    const quint64 m_serial; // unique in the process, unlike ids and addresses
    bool m_initialised = false;
    const DatabaseId m_id;
    const QString m_applicationName;
    bool m_singleFile;
    bool m_binary;
    const QString m_binaryExtension;
    const QString m_textExtension;
    const QString m_headerFileName;
    QUuid m_uuid;         // save lock
    QUuid m_revisionUuid; // save lock
    quint16 m_formatVersion;
    const qint32 m_quietAutoSaveDelayMs;
    const qint32 m_maxAutoSaveDelayMs;
    QString m_path;         // save lock
    QByteArray m_headerBlob; // save lock

    mutable Lock m_editLock;
    mutable Lock m_saveLock;
    mutable Lock m_dataLock;
    mutable Lock m_deliveryLock;
    std::atomic<std::thread::id> m_deliveringThread{};

    std::vector<std::unique_ptr<ArrayBase>> m_arrays; // indexed by array id
    std::vector<ArrayId> m_arrayOrder;
    std::atomic<bool> m_modified{false};

    DatabaseCallbacks m_callbacks; // save and delivery locks
    std::atomic<MonotonicClock> m_deliveryClock;
    std::unique_ptr<AutoSaveScheduler> m_autoSave; // database's thread
};

} // namespace Archive
