#include "zephon_core/archive/Transaction.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "os/DebugOutput.h"

#include <optional>

namespace Archive {

Transaction::Transaction(DatabaseId databaseId) : m_databaseId(database(databaseId).id())
{
    database(m_databaseId).beginContext();
}

Transaction::~Transaction()
{
    if (m_committed)
        return;
    try {
        rollback();
    } catch (const archive_exception &e) {
        debugPrintf("%s - rolling back an edit transaction\n", e.what());
    }
}

void Transaction::commit()
{
    database(m_databaseId).commitContext();
    m_committed = true;
}

void Transaction::rollback()
{
    database(m_databaseId).rollbackContext();
}

bool runTransaction(const std::function<void()> &edit, const std::function<void(const archive_exception &)> &failure,
                    const std::function<void()> &success, DatabaseId databaseId)
{
    try {
        std::optional<Transaction> transaction;
        transaction.emplace(databaseId);
        edit();
        transaction->commit();
        if (success)
            success();
        return true;
    } catch (const archive_exception &e) {
        // The guard has rolled back what was still open.
        if (failure)
            failure(e);
        return false;
    }
}

bool inTransaction(DatabaseId databaseId)
{
    const Database &db = database(databaseId);
    return db.context() && !db.isDeliveringThread();
}

bool isCallingTransponders(DatabaseId databaseId)
{
    return database(databaseId).isDeliveringThread();
}

} // namespace Archive
