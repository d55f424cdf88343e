#pragma once

// Usage record of kind 25 (object 25 of array 37): the universes: by owner, address, unicast
// address and universe number. Part of the where-used index of the open project; it is never saved
// (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "zephon_core/archive/ObjectBase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>

class LX_ENGINE_EXPORT UniverseUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 25;
    // Bits of a set of usedUniverseNumbers: universe numbers 0 to 65534.
    static constexpr std::size_t kUniverseNumberBits = 65535;

    UniverseUsage() = default;
    ~UniverseUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Owner -> its universes (-1 not entered).
    UsageTracker::ObjectsByOwner universesByOwner;
    // (owner, universe address in the order of UniverseAddress) -> universe.
    std::map<std::pair<qint32, UniverseAddress>, qint32> universesByAddress;
    // Each non-zero unicast IPv4 address of a universe -> universe.
    std::map<quint32, qint32> universesByUnicastAddress;
    // Owner -> universe kind (1, 2, 4, 16, 1024) -> the universe numbers in use; fixed at
    // kUniverseNumberBits bits, so number 65535 is refused: write with setBit(bits, n,
    // bits.size()).
    std::map<qint32, std::map<quint16, UsageTracker::UsageBitset>> usedUniverseNumbers;
    // Universe number -> universe (kind 64).
    std::map<quint32, qint32> kind64Universes;
    // Universe number -> universe (kind 512).
    std::map<quint32, qint32> kind512Universes;
    // Universe number -> universes (kind 128); changed by updateSetEntry.
    UsageTracker::SetMap kind128Universes;
    // Universe number -> universes (kind 256); changed by updateSetEntry.
    UsageTracker::SetMap kind256Universes;
    // Owner -> universe (kind 32).
    std::map<qint32, qint32> kind32UniverseByOwner;

    // Member by member (not the object id).
    friend LX_ENGINE_EXPORT bool operator==(const UniverseUsage &a, const UniverseUsage &b);
};
