#pragma once

// Usage record of kind 12 (object 12 of array 37): the IO-module instances: instance numbers per
// module and their users. Part of the where-used index of the open project; it is never saved (load
// and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT IoMInstanceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 12;
    // Instance numbers 1 to 256 of one module.
    static constexpr quint32 kInstancePoolCapacity = 257;

    IoMInstanceUsage() = default;
    ~IoMInstanceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // IO module -> pool (kInstancePoolCapacity) of its instances' numbers.
    UsageTracker::NumberPoolsByOwner instanceNumbersByModule;
    // Users of IO-module instances.
    UsageTracker::UsersMap users;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const IoMInstanceUsage &a, const IoMInstanceUsage &b);
};
