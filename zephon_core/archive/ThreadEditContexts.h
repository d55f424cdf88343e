#pragma once

// The per-thread storage of edit transactions: each thread's open contexts,
// one per database, found by the database's process-unique serial. A context
// belongs to exactly one thread and is touched only by it. When a thread
// ends with transactions still open, they are abandoned: the ids they
// reserved are freed in databases that still exist. Contexts of databases
// that no longer exist are dropped the next time the thread begins one.
// Internal to Database.

#include "zephon_core/archive/EditContext.h"

#include <memory>

namespace Archive {

class Database;

class ThreadEditContexts
{
public:
    // The calling thread's context for the database, or null.
    static EditContext *find(quint64 serial);
    static EditContext &create(quint64 serial);
    // Removes the calling thread's context and hands it over; null when none.
    static std::unique_ptr<EditContext> take(quint64 serial);

    // Databases that abandoned contexts may still reach.
    static void registerDatabase(quint64 serial, Database *database);
    static void unregisterDatabase(quint64 serial);

    // Frees what a context of a thread that ended had reserved.
    static void abandon(Database &database, const EditContext &context);
};

} // namespace Archive
