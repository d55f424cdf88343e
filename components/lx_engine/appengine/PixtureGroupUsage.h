#pragma once

// Usage record of kind 28 (object 28 of array 37): the pixture groups: user numbers per container,
// and the groups of each container and pixture. Part of the where-used index of the open project;
// it is never saved (load and save do nothing) and is rebuilt each time the project is opened. Read
// it through UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside
// an edit transaction. Every member is a value that clone copies deeply; members hold object
// numbers and keys, never pointers into the project. A default-constructed record is the fresh
// state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT PixtureGroupUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 28;

    PixtureGroupUsage() = default;
    ~PixtureGroupUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Container -> pool (kNumberPoolCapacity) of its pixture groups' numbers.
    UsageTracker::NumberPoolsByOwner pixtureGroupNumbersByContainer;
    // Container -> bitset of its pixture groups.
    std::map<qint32, UsageTracker::UsageBitset> pixtureGroupsByContainer;
    // Packed pixture key -> bitset of the groups holding the pixture; an entry whose bits are all
    // clear is erased.
    std::map<quint32, UsageTracker::UsageBitset> pixtureGroupsByPixture;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const PixtureGroupUsage &a, const PixtureGroupUsage &b);
};
