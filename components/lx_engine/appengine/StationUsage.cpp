#include "components/lx_engine/appengine/StationUsage.h"

#include <tuple>

StationUsage::~StationUsage() = default;

std::unique_ptr<Archive::ObjectBase> StationUsage::clone() const
{
    auto copy = std::make_unique<StationUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const StationUsage &a, const StationUsage &b)
{
    return std::tie(a.stationNumbers, a.stationNumberIndex) == std::tie(b.stationNumbers, b.stationNumberIndex);
}
