#pragma once

// Usage record of kind 2 (object 2 of array 37): the DALI interfaces: their next user number, their
// users and the device each sits on. Part of the where-used index of the open project; it is never
// saved (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/appengine/UserReference.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT DaliInterfaceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 2;

    DaliInterfaceUsage() = default;
    ~DaliInterfaceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // One more than the highest user number in use.
    qint32 nextDaliInterfaceNumber = 1;
    // Users of DALI interfaces (triggers, conditions and actions that address one).
    UsageTracker::UsersMap users;
    // DALI interface -> the carrier: a controller (19, controller, 0) or a remote device's port
    // (20, device, port index); a new entry starts as (-1, -1, -1).
    std::map<qint32, UsageTracker::UserReference> interfaceAssignments;
    // Controller -> DALI interfaces on it or its remote devices; changed by +1/-1 with a floor of
    // 0, erased at 0.
    std::map<qint32, qint32> daliInterfacesPerController;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const DaliInterfaceUsage &a, const DaliInterfaceUsage &b);
};
