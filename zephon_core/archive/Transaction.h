#pragma once

// An edit transaction of the calling thread on one database, as a guard:
// construction begins it, commit() commits it, and destruction rolls it back
// unless it was committed, so an exception inside an edit leaves no open
// transaction behind. Also the functions that run one and ask about it.
//
// Thread: the thread that made it; a thread has at most one transaction per
// database.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <functional>

namespace Archive {

class archive_exception;

class ZEPHON_CORE_EXPORT Transaction
{
public:
    // Begins on `databaseId` (0: the database current now; the guard keeps
    // that one). Throws code 3 for a missing database, 13 when the thread has
    // a transaction on it, 15 on the thread delivering its changes.
    explicit Transaction(DatabaseId databaseId = kCurrentDatabase);
    // Rolls back unless committed; a failure is written to the debug output.
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // See Database::commitContext. The guard counts as committed only when
    // this returns; after a failure the transaction is closed anyway.
    void commit();
    // Discards the changes (code 0 when a reserved id could not be freed).
    void rollback();

    bool isCommitted() const { return m_committed; }
    DatabaseId databaseId() const { return m_databaseId; }

private:
    bool m_committed = false;
    DatabaseId m_databaseId;
};

// Begins a transaction, calls `edit`, commits, calls `success` (when given)
// and returns true. When an archive_exception is thrown in any of these
// steps, rolls back what is still open, calls `failure` with it (when given)
// and returns false. Other exceptions pass through, after the rollback.
ZEPHON_CORE_EXPORT bool runTransaction(const std::function<void()> &edit,
                                       const std::function<void(const archive_exception &)> &failure = {},
                                       const std::function<void()> &success = {},
                                       DatabaseId databaseId = kCurrentDatabase);

// True when the calling thread has an open transaction on the database and
// is not delivering its changes. Code 3 for a missing database.
ZEPHON_CORE_EXPORT bool inTransaction(DatabaseId databaseId = kCurrentDatabase);
// True while the calling thread delivers the database's change signals.
// Code 3 for a missing database.
ZEPHON_CORE_EXPORT bool isCallingTransponders(DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
