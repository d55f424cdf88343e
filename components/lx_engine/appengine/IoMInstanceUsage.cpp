#include "components/lx_engine/appengine/IoMInstanceUsage.h"

#include <tuple>

IoMInstanceUsage::~IoMInstanceUsage() = default;

std::unique_ptr<Archive::ObjectBase> IoMInstanceUsage::clone() const
{
    auto copy = std::make_unique<IoMInstanceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const IoMInstanceUsage &a, const IoMInstanceUsage &b)
{
    return std::tie(a.instanceNumbersByModule, a.users) == std::tie(b.instanceNumbersByModule, b.users);
}
