#include "components/lx_engine/appengine/LayoutUsage.h"

#include <tuple>

LayoutUsage::~LayoutUsage() = default;

std::unique_ptr<Archive::ObjectBase> LayoutUsage::clone() const
{
    auto copy = std::make_unique<LayoutUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const LayoutUsage &a, const LayoutUsage &b)
{
    return std::tie(a.nextLayoutNumber, a.layoutUsers) == std::tie(b.nextLayoutNumber, b.layoutUsers);
}
