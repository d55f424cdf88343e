#include "zephon_core/archive/ThreadEditContexts.h"

#include "zephon_core/archive/Database.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace Archive {

namespace {

struct LiveDatabases
{
    std::mutex mutex;
    std::unordered_map<quint64, Database *> bySerial; // guarded by mutex
};

// Never destroyed: databases still registered at process exit unregister
// from their destructors, which may run after every other static is gone.
LiveDatabases &liveDatabases()
{
    static LiveDatabases *const instance = new LiveDatabases;
    return *instance;
}

// One per thread. Its destructor runs when the thread ends (for the main
// thread before static objects are destroyed, so the live table still exists).
struct Storage
{
    std::unordered_map<quint64, std::unique_ptr<EditContext>> contexts;

    ~Storage();
    void dropContextsOfClosedDatabases();
};

thread_local Storage t_storage;
// Set when the thread's storage is destroyed; a database destroyed later on
// the same thread (at process exit) then finds no storage.
thread_local bool t_storageGone = false;

Storage *storage()
{
    return t_storageGone ? nullptr : &t_storage;
}

} // namespace

namespace {

Storage::~Storage()
{
    LiveDatabases &live = liveDatabases();
    for (const auto &[serial, context] : contexts) {
        std::lock_guard lock(live.mutex);
        const auto found = live.bySerial.find(serial);
        if (found != live.bySerial.end())
            ThreadEditContexts::abandon(*found->second, *context);
    }
    t_storageGone = true;
}

void Storage::dropContextsOfClosedDatabases()
{
    LiveDatabases &live = liveDatabases();
    std::lock_guard lock(live.mutex);
    std::erase_if(contexts, [&live](const auto &entry) { return !live.bySerial.count(entry.first); });
}

} // namespace

EditContext *ThreadEditContexts::find(quint64 serial)
{
    Storage *contexts = storage();
    if (!contexts)
        return nullptr;
    const auto found = contexts->contexts.find(serial);
    return found == contexts->contexts.end() ? nullptr : found->second.get();
}

EditContext &ThreadEditContexts::create(quint64 serial)
{
    Storage *contexts = storage();
    if (!contexts)
        throw std::logic_error("Edit transaction begun while the thread ends");
    contexts->dropContextsOfClosedDatabases();
    std::unique_ptr<EditContext> &slot = contexts->contexts[serial];
    slot = std::make_unique<EditContext>();
    return *slot;
}

std::unique_ptr<EditContext> ThreadEditContexts::take(quint64 serial)
{
    Storage *contexts = storage();
    if (!contexts)
        return nullptr;
    const auto found = contexts->contexts.find(serial);
    if (found == contexts->contexts.end())
        return nullptr;
    std::unique_ptr<EditContext> context = std::move(found->second);
    contexts->contexts.erase(found);
    return context;
}

void ThreadEditContexts::registerDatabase(quint64 serial, Database *database)
{
    LiveDatabases &live = liveDatabases();
    std::lock_guard lock(live.mutex);
    live.bySerial[serial] = database;
}

void ThreadEditContexts::unregisterDatabase(quint64 serial)
{
    LiveDatabases &live = liveDatabases();
    std::lock_guard lock(live.mutex);
    live.bySerial.erase(serial);
}

void ThreadEditContexts::abandon(Database &database, const EditContext &context)
{
    database.abandonContext(context);
}

} // namespace Archive
