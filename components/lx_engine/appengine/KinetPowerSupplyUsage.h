#pragma once

// Usage record of kind 14 (object 14 of array 37): the KiNET power supplies by number and address,
// and the KiNET universes by address. Part of the where-used index of the open project; it is never
// saved (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/KinetUniverseIndex.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <memory>

class LX_ENGINE_EXPORT KinetPowerSupplyUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 14;

    KinetPowerSupplyUsage() = default;
    ~KinetPowerSupplyUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // User numbers of the power supplies (array 21).
    NumberPool supplyNumbers{UsageTracker::kNumberPoolCapacity};
    // User number -> power supply.
    std::map<quint32, qint32> suppliesByNumber;
    // Address (0 never entered) -> power supply.
    std::map<quint32, qint32> suppliesByAddress;
    // The universes of kind 8, by address and by universe.
    UsageTracker::KinetUniverseIndex kinetUniverseIndex;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const KinetPowerSupplyUsage &a, const KinetPowerSupplyUsage &b);
};
