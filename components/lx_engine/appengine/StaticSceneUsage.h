#pragma once

// Usage record of kind 20 (object 20 of array 37): the static scenes: user numbers and users. Part
// of the where-used index of the open project; it is never saved (load and save do nothing) and is
// rebuilt each time the project is opened. Read it through UsageTracker::record, change it only on
// the copy UsageTracker::editRecord gives inside an edit transaction. Every member is a value that
// clone copies deeply; members hold object numbers and keys, never pointers into the project. A
// default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT StaticSceneUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 20;

    StaticSceneUsage() = default;
    ~StaticSceneUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the static scenes (array 6).
    NumberPool staticSceneNumbers{UsageTracker::kNumberPoolCapacity};
    // Users of static scenes.
    UsageTracker::UsersMap users;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const StaticSceneUsage &a, const StaticSceneUsage &b);
};
