#pragma once

// Usage record of kind 23 (object 23 of array 37): the triggers: user numbers, users, and triggers
// and actions by controller reference. Part of the where-used index of the open project; it is
// never saved (load and save do nothing) and is rebuilt each time the project is opened. Read it
// through UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an
// edit transaction. Every member is a value that clone copies deeply; members hold object numbers
// and keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT TriggerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 23;

    // Whether a controller reference is entered in the three maps by
    // controller: object numbers, -4 and values below -7 are; -1, -2, -3,
    // -5, -6 and -7 are not.
    static constexpr bool isIndexedControllerReference(qint32 reference)
    {
        return reference >= 0 || reference == -4 || reference < -7;
    }

    TriggerUsage() = default;
    ~TriggerUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the triggers (array 16).
    NumberPool triggerNumbers{UsageTracker::kNumberPoolCapacity};
    // Users of triggers.
    UsageTracker::UsersMap users;
    // A trigger's controller reference -> triggers (see isIndexedControllerReference).
    UsageTracker::ObjectsByOwner triggersByController;
    // A trigger's condition-controller reference -> triggers.
    UsageTracker::ObjectsByOwner triggersByConditionController;
    // A trigger action's controller reference -> actions.
    UsageTracker::ObjectsByOwner actionsByController;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const TriggerUsage &a, const TriggerUsage &b);
};
