#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"

#include <tuple>

KinetPowerSupplyUsage::~KinetPowerSupplyUsage() = default;

std::unique_ptr<Archive::ObjectBase> KinetPowerSupplyUsage::clone() const
{
    auto copy = std::make_unique<KinetPowerSupplyUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const KinetPowerSupplyUsage &a, const KinetPowerSupplyUsage &b)
{
    return std::tie(a.supplyNumbers, a.suppliesByNumber, a.suppliesByAddress, a.kinetUniverseIndex) == std::tie(b.supplyNumbers, b.suppliesByNumber, b.suppliesByAddress, b.kinetUniverseIndex);
}
