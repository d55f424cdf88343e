#pragma once

// Usage record of kind 40 (object 40 of array 37): the devices of other makers: by controller,
// device number and serial. Part of the where-used index of the open project; it is never saved
// (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT ThirdPartyDeviceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 40;

    ThirdPartyDeviceUsage() = default;
    ~ThirdPartyDeviceUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Controller -> its devices (-1 not entered).
    UsageTracker::ObjectsByOwner devicesByController;
    // (hardware type, device number) -> device.
    std::map<std::pair<quint16, quint16>, qint32> deviceNumberIndex;
    // (hardware type, serial) -> (device, replication).
    UsageTracker::SerialIndex serialIndex;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const ThirdPartyDeviceUsage &a, const ThirdPartyDeviceUsage &b);
};
