#pragma once

// Test helper of the usage-update tests: a current database with the usage
// tracker's array (all usage records committed) and the project arrays whose
// objects the update operations read (remote devices 20, fixture models 34),
// plus small helpers: copy a record's state, tell whether a record joined the
// open transaction, catch the code of a database error.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <array>
#include <functional>

namespace UsageUpdatesTestSupport {

class UpdateTestDatabase
{
public:
    UpdateTestDatabase()
        : m_previous(Archive::currentDatabaseId())
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {UsageTracker::kUsageArray, ArrayInfo::kTransientBinary, QStringLiteral("usage_tracker"),
             UsageTracker::kUsageArraySlots},
            {RemoteDevice::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("remote_devices"), 0},
            {FixtureModel::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("fixture_models"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::setCurrentDatabase(m_db);
        Archive::Transaction transaction;
        UsageTracker::ensureUsageObjects();
        transaction.commit();
    }
    ~UpdateTestDatabase()
    {
        Archive::closeDatabase(m_db);
        if (m_previous != Archive::kNoDatabase)
            Archive::setCurrentDatabase(m_previous);
    }
    UpdateTestDatabase(const UpdateTestDatabase &) = delete;
    UpdateTestDatabase &operator=(const UpdateTestDatabase &) = delete;

    // Commits `object` under `id` in its array.
    template <class T>
    void addObject(const T &object, Archive::ObjectId id)
    {
        Archive::Transaction transaction;
        Archive::createObject(T::kArrayId, id, Archive::ObjectPtr<T>::make(object));
        transaction.commit();
    }

private:
    Archive::DatabaseId m_previous;
    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

// A copy of the record's state in the calling thread's view.
template <class Record>
Record stateOf()
{
    return *UsageTracker::record<Record>(UsageTracker::View::InContext);
}

// True when the open transaction holds a writable copy of the record.
template <class Record>
bool joinedTransaction()
{
    return UsageTracker::record<Record>(UsageTracker::View::InContext).get()
           != UsageTracker::record<Record>(UsageTracker::View::Committed).get();
}

// The code of the archive_exception `action` throws, -1 when none.
inline int archiveErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Archive::archive_exception &error) {
        return error.code();
    }
    return -1;
}

} // namespace UsageUpdatesTestSupport
