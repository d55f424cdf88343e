#include "components/lx_engine/appengine/UniverseUsage.h"

#include <tuple>

UniverseUsage::~UniverseUsage() = default;

std::unique_ptr<Archive::ObjectBase> UniverseUsage::clone() const
{
    auto copy = std::make_unique<UniverseUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const UniverseUsage &a, const UniverseUsage &b)
{
    return std::tie(a.universesByOwner, a.universesByAddress, a.universesByUnicastAddress, a.usedUniverseNumbers, a.kind64Universes, a.kind512Universes, a.kind128Universes, a.kind256Universes, a.kind32UniverseByOwner) == std::tie(b.universesByOwner, b.universesByAddress, b.universesByUnicastAddress, b.usedUniverseNumbers, b.kind64Universes, b.kind512Universes, b.kind128Universes, b.kind256Universes, b.kind32UniverseByOwner);
}
