#pragma once

// Usage record of kind 19 (object 19 of array 37): the remote devices: by controller, setting,
// device number and serial, the users of each device type, and the touch devices of each interface.
// Part of the where-used index of the open project; it is never saved (load and save do nothing)
// and is rebuilt each time the project is opened. Read it through UsageTracker::record, change it
// only on the copy UsageTracker::editRecord gives inside an edit transaction. Every member is a
// value that clone copies deeply; members hold object numbers and keys, never pointers into the
// project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT RemoteDeviceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 19;

    RemoteDeviceUsage() = default;
    ~RemoteDeviceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Controller -> its remote devices (-1 not entered).
    UsageTracker::ObjectsByOwner devicesByController;
    // First type-specific setting of a device of types 'o' to 'q' -> device (-1 not entered; the
    // first device entered stays).
    std::map<qint32, qint32> devicesBySetting;
    // (device type, device number) -> device.
    std::map<std::pair<quint8, quint8>, qint32> deviceNumberIndex;
    // (device type, serial) -> (device, replication).
    UsageTracker::SerialIndex serialIndex;
    // (device type, user array 16, 17 or 18) -> the triggers, conditions or actions that address
    // devices of the type.
    std::map<std::pair<quint16, Archive::ArrayId>, UsageTracker::ObjectNumberSet> deviceTypeUsers;
    // Interface configuration -> the touch devices (types 't' to 'v') that show it.
    UsageTracker::ObjectsByOwner touchDevicesByInterface;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const RemoteDeviceUsage &a, const RemoteDeviceUsage &b);
};
