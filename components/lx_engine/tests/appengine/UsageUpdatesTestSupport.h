#pragma once

// Test helper of the usage-update tests: a current database with the usage
// tracker's array (all usage records committed) and the project arrays whose
// objects the update operations read (remote devices 20, fixture models 34),
// plus small helpers: copy a record's state, tell whether a record joined the
// open transaction, catch the code of a database error.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <functional>

namespace UsageUpdatesTestSupport {

class UpdateTestDatabase : public UsageTestDatabase
{
public:
    UpdateTestDatabase()
        : UsageTestDatabase({
              {RemoteDevice::kArrayId, Archive::ArrayInfo::kBinaryForm, QStringLiteral("remote_devices"), 0},
              {FixtureModel::kArrayId, Archive::ArrayInfo::kBinaryForm, QStringLiteral("fixture_models"), 0},
          })
    {
    }

    // Commits `object` under `id` in its array.
    template <class T>
    void addObject(const T &object, Archive::ObjectId id)
    {
        Archive::Transaction transaction;
        Archive::createObject(T::kArrayId, id, Archive::ObjectPtr<T>::make(object));
        transaction.commit();
    }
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
