#pragma once

// Test helper: a current database with the usage tracker's array (all
// records committed) and the project arrays that the tracker's queries read
// objects from (fixture instances, controllers, remote devices, KiNET power
// supplies, interface configurations, universes, spaces, DMX recordings,
// pass-through buses and other makers' devices). The database is current
// for the helper's lifetime. add() places an object under a chosen number;
// call it inside an open Archive::Transaction.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <array>
#include <memory>

class UsageProjectTestDatabase
{
public:
    UsageProjectTestDatabase()
        : m_previous(Archive::currentDatabaseId())
    {
        using Archive::ArrayInfo;
        constexpr quint32 kFlags = ArrayInfo::kTransientBinary;
        static const std::array<ArrayInfo, 12> table{{
            {UsageTracker::kUsageArray, kFlags, QStringLiteral("usage_tracker"), UsageTracker::kUsageArraySlots},
            {4, kFlags, QStringLiteral("instances"), 0},
            {19, kFlags, QStringLiteral("controllers"), 0},
            {20, kFlags, QStringLiteral("remote_devices"), 0},
            {21, kFlags, QStringLiteral("kinet"), 0},
            {22, kFlags, QStringLiteral("interfaces"), 0},
            {30, kFlags, QStringLiteral("universes"), 0},
            {45, kFlags, QStringLiteral("spaces"), 0},
            {55, kFlags, QStringLiteral("recordings"), 0},
            {57, kFlags, QStringLiteral("buses"), 0},
            {58, kFlags, QStringLiteral("third_party"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::setCurrentDatabase(m_db);
        Archive::Transaction transaction;
        UsageTracker::ensureUsageObjects();
        transaction.commit();
    }
    ~UsageProjectTestDatabase()
    {
        Archive::closeDatabase(m_db);
        if (m_previous != Archive::kNoDatabase)
            Archive::setCurrentDatabase(m_previous);
    }
    UsageProjectTestDatabase(const UsageProjectTestDatabase &) = delete;
    UsageProjectTestDatabase &operator=(const UsageProjectTestDatabase &) = delete;

    // Adds `object` as number `id` of its class's array in the open
    // transaction; returns the writable pointer for further setup.
    template <class T>
    static Archive::ObjectPtr<T> add(Archive::ObjectId id, Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId placed = id;
        Archive::createObject(T::kArrayId, placed, object);
        return object;
    }

private:
    Archive::DatabaseId m_previous;
    Archive::DatabaseId m_db = Archive::kNoDatabase;
};
