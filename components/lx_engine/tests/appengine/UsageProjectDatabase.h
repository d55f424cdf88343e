#pragma once

// Test fixture: a current database with the usage tracker's array (all
// records committed) and the project arrays that registration reads back
// (functions, controllers, remote devices, universes, fixture models,
// pixture containers and groups, pass-through buses, other makers'
// devices). Helpers add committed objects and compare records before and
// after an edit.

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <functional>

class UsageProjectDatabase : public ::testing::Test
{
protected:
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
    static constexpr quint32 kBinary = Archive::ArrayInfo::kBinaryForm;
    UsageTestDatabase m_database{{
        {1, kBinary, QStringLiteral("functions"), 0},
        {19, kBinary, QStringLiteral("controllers"), 0},
        {20, kBinary, QStringLiteral("remote_devices"), 0},
        {30, kBinary, QStringLiteral("universes"), 0},
        {34, kBinary, QStringLiteral("models"), 0},
        {38, kBinary, QStringLiteral("pixture_containers"), 0},
        {44, kBinary, QStringLiteral("pixture_groups"), 0},
        {57, kBinary, QStringLiteral("buses"), 0},
        {58, kBinary, QStringLiteral("third_party_devices"), 0},
    }};
};
