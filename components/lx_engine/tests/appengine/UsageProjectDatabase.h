#pragma once

// Test fixture: a current database with the usage tracker's array (all
// records committed) and the project arrays that registration reads back
// (functions, controllers, remote devices, universes, fixture models,
// pixture containers and groups, pass-through buses, other makers'
// devices). Helpers add committed objects and compare records before and
// after an edit.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

class UsageProjectDatabase : public ::testing::Test
{
protected:
    UsageProjectDatabase()
        : m_previous(Archive::currentDatabaseId())
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 11> table{{
            {UsageTracker::kUsageArray, ArrayInfo::kTransientBinary, QStringLiteral("usage_tracker"),
             UsageTracker::kUsageArraySlots},
            {1, ArrayInfo::kBinaryForm, QStringLiteral("functions"), 0},
            {19, ArrayInfo::kBinaryForm, QStringLiteral("controllers"), 0},
            {20, ArrayInfo::kBinaryForm, QStringLiteral("remote_devices"), 0},
            {30, ArrayInfo::kBinaryForm, QStringLiteral("universes"), 0},
            {34, ArrayInfo::kBinaryForm, QStringLiteral("models"), 0},
            {38, ArrayInfo::kBinaryForm, QStringLiteral("pixture_containers"), 0},
            {44, ArrayInfo::kBinaryForm, QStringLiteral("pixture_groups"), 0},
            {57, ArrayInfo::kBinaryForm, QStringLiteral("buses"), 0},
            {58, ArrayInfo::kBinaryForm, QStringLiteral("third_party_devices"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::setCurrentDatabase(m_db);
        edit([] { UsageTracker::ensureUsageObjects(); });
    }
    ~UsageProjectDatabase() override
    {
        Archive::closeDatabase(m_db);
        if (m_previous != Archive::kNoDatabase)
            Archive::setCurrentDatabase(m_previous);
    }

    // Runs `body` in a transaction of the current database and commits it.
    static void edit(const std::function<void()> &body)
    {
        Archive::Transaction transaction;
        body();
        transaction.commit();
    }

    // Adds a committed copy of `object` under `id`; answers the copy, whose
    // object number is set.
    template <class T>
    static T add(const T &object, Archive::ObjectId id)
    {
        edit([&] {
            auto pointer = Archive::ObjectPtr<T>::make(object);
            Archive::createObject(T::kArrayId, id, pointer);
        });
        T stored(object);
        stored.setObjectId(id);
        return stored;
    }

    // A copy of the committed record of class R.
    template <class R>
    static R committed()
    {
        const Archive::ConstObjectPtr<R> read = UsageTracker::record<R>(UsageTracker::View::Committed);
        return read ? R(*read) : R();
    }

private:
    Archive::DatabaseId m_previous;
    Archive::DatabaseId m_db = Archive::kNoDatabase;
};
