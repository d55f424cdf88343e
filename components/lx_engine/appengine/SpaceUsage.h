#pragma once

// Usage record of kind 29 (object 29 of array 37): the spaces: user numbers, the layout standing
// for each space, what each space holds and where each fixture is. Part of the where-used index of
// the open project; it is never saved (load and save do nothing) and is rebuilt each time the
// project is opened. Read it through UsageTracker::record, change it only on the copy
// UsageTracker::editRecord gives inside an edit transaction. Every member is a value that clone
// copies deeply; members hold object numbers and keys, never pointers into the project. A default-
// constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/FixtureSpaceTable.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT SpaceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 29;

    SpaceUsage() = default;
    ~SpaceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the spaces (array 45).
    NumberPool spaceNumbers{UsageTracker::kNumberPoolCapacity};
    // Space a layout stands for -> layout, for layouts no controller owns.
    std::map<qint32, qint32> layoutOfSpace;
    // Space -> array id (4, 45, 48, 50) -> bitset of the objects placed in it.
    std::map<qint32, std::map<Archive::ArrayId, UsageTracker::UsageBitset>> spaceMembers;
    // Fixture -> (space, count of its instances), with a view by space.
    UsageTracker::FixtureSpaceTable fixtureSpaces;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const SpaceUsage &a, const SpaceUsage &b);
};
