#pragma once

// Usage record of kind 1 (object 1 of array 37): the project's controllers: user numbers, pass-
// through bus numbers, serials, used channels, interface configurations, video layouts and proxies.
// Part of the where-used index of the open project; it is never saved (load and save do nothing)
// and is rebuilt each time the project is opened. Read it through UsageTracker::record, change it
// only on the copy UsageTracker::editRecord gives inside an edit transaction. Every member is a
// value that clone copies deeply; members hold object numbers and keys, never pointers into the
// project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <cstddef>
#include <map>
#include <memory>

class LX_ENGINE_EXPORT ControllerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 1;
    // Bits of proxyControllerSet; the set is never grown.
    static constexpr std::size_t kProxySetSize = 40;

    // A controller's used-channel count and whether it must be recounted.
    struct UsedChannels
    {
        qint32 count = 0;
        bool stale = false;

        friend bool operator==(const UsedChannels &, const UsedChannels &) = default;
    };

    ControllerUsage() = default;
    ~ControllerUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the controllers (array 19).
    NumberPool controllerNumbers{UsageTracker::kNumberPoolCapacity};
    // Controller -> pool (kNumberPoolCapacity) of the user numbers of its eDMX pass-through buses
    // (array 57); a controller without an entry has no pool. Entries are never erased while the
    // project is open.
    UsageTracker::NumberPoolsByOwner busNumbersByController;
    // Controller object number <-> user number.
    UsageTracker::TwoWayNumberIndex controllerNumberIndex;
    // (controller type, serial) -> (controller, replication); non-empty serials only.
    UsageTracker::SerialIndex serialIndex;
    // Controller -> its cached count of used output channels.
    std::map<qint32, UsedChannels> usedChannelCache;
    // Touch-interface configuration -> the controllers that show it; an emptied set keeps its key.
    UsageTracker::ObjectsByOwner controllersByInterfaceConfiguration;
    // Video layout -> the type-4 or type-5 controller that owns it.
    std::map<qint32, qint32> layoutOwners;
    // Bit n: controller n is the proxy of some type-1 controller. Fixed at kProxySetSize bits:
    // write with setBit(bits, n, bits.size()).
    UsageTracker::UsageBitset proxyControllerSet{UsageTracker::makeBitset(kProxySetSize)};
    // Type-1 controller <-> its proxy controller; unique both ways.
    UsageTracker::TwoWayNumberIndex proxyIndex;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const ControllerUsage &a, const ControllerUsage &b);
};
