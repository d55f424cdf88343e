#include "components/lx_engine/appengine/IoModuleUsage.h"

#include <tuple>

IoModuleUsage::~IoModuleUsage() = default;

std::unique_ptr<Archive::ObjectBase> IoModuleUsage::clone() const
{
    auto copy = std::make_unique<IoModuleUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const IoModuleUsage &a, const IoModuleUsage &b)
{
    return std::tie(a.users, a.modulesByUuid) == std::tie(b.users, b.modulesByUuid);
}
