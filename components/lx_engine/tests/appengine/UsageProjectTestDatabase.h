#pragma once

// Test helper: a current database with the usage tracker's array (all
// records committed) and the project arrays that the tracker's queries read
// objects from (fixture instances, controllers, remote devices, KiNET power
// supplies, interface configurations, universes, spaces, DMX recordings,
// pass-through buses and other makers' devices). The database is current
// for the helper's lifetime. add() places an object under a chosen number;
// call it inside an open Archive::Transaction. Beside it, the small helpers
// the query and look-up tests share.

#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>

class UsageProjectTestDatabase : public UsageTestDatabase
{
public:
    UsageProjectTestDatabase()
        : UsageTestDatabase({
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
          })
    {
    }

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
    static constexpr quint32 kFlags = Archive::ArrayInfo::kTransientBinary;
};

// The set bits of a bitset, ascending.
inline std::set<quint32> bitsOf(const UsageTracker::UsageBitset &bits)
{
    std::set<quint32> result;
    for (auto bit = bits.find_first(); bit != UsageTracker::UsageBitset::npos; bit = bits.find_next(bit))
        result.insert(quint32(bit));
    return result;
}

// A set of `size` bits with `members` set.
inline UsageTracker::UsageBitset bitsetWith(std::initializer_list<std::size_t> members, std::size_t size = 64)
{
    UsageTracker::UsageBitset bits = UsageTracker::makeBitset(size);
    for (const std::size_t member : members)
        bits.set(member);
    return bits;
}

// Commits one edit of the records.
inline void commitEdit(const std::function<void()> &edit)
{
    Archive::Transaction transaction;
    edit();
    transaction.commit();
}
