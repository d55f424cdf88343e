#pragma once

// The KiNET universes of the project (kind 8) by address: each address names
// at most one universe, the one entered first; views by address (searched
// with findUniverseAddress) and by universe object number.
//
// A plain value that copies deeply; thread: that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UniverseAddress.h"

#include <map>
#include <set>
#include <utility>

namespace UsageTracker {

class LX_ENGINE_EXPORT KinetUniverseIndex
{
public:
    using AddressView = std::map<UniverseAddress, qint32>;
    using UniverseView = std::set<std::pair<qint32, UniverseAddress>>;

    // Enters (address -> universe) unless an equal address (in the order of
    // UniverseAddress) is present; true when entered.
    bool insert(qint32 universe, const UniverseAddress &address);
    // Erases every entry of `universe`.
    void eraseUniverse(qint32 universe);

    const AddressView &byAddress() const { return m_byAddress; }
    const UniverseView &byUniverse() const { return m_byUniverse; }
    bool empty() const { return m_byAddress.empty(); }

    friend bool operator==(const KinetUniverseIndex &a, const KinetUniverseIndex &b)
    {
        return a.m_byAddress == b.m_byAddress;
    }

private:
    AddressView m_byAddress;
    UniverseView m_byUniverse;
};

} // namespace UsageTracker
