#include "zephon_core/archive/DatabaseRegistry.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/Database.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Archive {

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<DatabaseId, std::unique_ptr<Database>> databases; // guarded by mutex
    std::atomic<DatabaseId> current{kNoDatabase};
};

// Never destroyed: the application closes its databases; one left open at
// process exit is not torn down while other statics may already be gone.
Registry &registry()
{
    static Registry *const instance = new Registry;
    return *instance;
}

DatabaseId resolved(DatabaseId id)
{
    return id == kCurrentDatabase ? registry().current.load() : id;
}

} // namespace

DatabaseId createDatabase(const FormatInfo &format, std::span<const ArrayInfo> sectionTable, DatabaseId id)
{
    Registry &r = registry();
    std::lock_guard lock(r.mutex);
    if (id == kNoDatabase) {
        id = 1;
        while (r.databases.count(id))
            ++id;
    } else if (id == kCurrentDatabase || r.databases.count(id)) {
        throw archive_exception(archive_exception::kDatabaseAlreadyPresent, kNoObject, kNoArray, id);
    }
    r.databases.emplace(id, std::make_unique<Database>(id, format, sectionTable));
    DatabaseId none = kNoDatabase;
    r.current.compare_exchange_strong(none, id);
    return id;
}

void closeDatabase(DatabaseId id)
{
    Registry &r = registry();
    const DatabaseId target = resolved(id);
    std::unique_ptr<Database> closing;
    {
        std::lock_guard lock(r.mutex);
        const auto found = r.databases.find(target);
        if (found == r.databases.end())
            throw archive_exception(archive_exception::kDatabaseNotPresent, kNoObject, kNoArray, target);
        closing = std::move(found->second);
        r.databases.erase(found);
        DatabaseId expected = target;
        r.current.compare_exchange_strong(expected, kNoDatabase);
    }
    closing->removeArrays();
}

void setCurrentDatabase(DatabaseId id)
{
    Registry &r = registry();
    if (id != kNoDatabase) {
        std::lock_guard lock(r.mutex);
        if (!r.databases.count(id))
            throw archive_exception(archive_exception::kDatabaseNotPresent, kNoObject, kNoArray, id);
    }
    r.current.store(id);
}

DatabaseId currentDatabaseId()
{
    return registry().current.load();
}

Database &database(DatabaseId id)
{
    Registry &r = registry();
    const DatabaseId target = resolved(id);
    std::lock_guard lock(r.mutex);
    const auto found = r.databases.find(target);
    if (found == r.databases.end())
        throw archive_exception(archive_exception::kDatabaseNotPresent, kNoObject, kNoArray, target);
    return *found->second;
}

bool databaseExists(DatabaseId id)
{
    Registry &r = registry();
    const DatabaseId target = resolved(id);
    std::lock_guard lock(r.mutex);
    return r.databases.count(target) != 0;
}

QUuid databaseUuid(DatabaseId id)
{
    Database &db = database(id);
    std::lock_guard save(db.saveLock());
    return db.uuid();
}

void clearDatabase(DatabaseId id)
{
    database(id).clear();
}

} // namespace Archive
