#include "components/lx_engine/appengine/GroupUsage.h"

#include <tuple>

GroupUsage::~GroupUsage() = default;

std::unique_ptr<Archive::ObjectBase> GroupUsage::clone() const
{
    auto copy = std::make_unique<GroupUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const GroupUsage &a, const GroupUsage &b)
{
    return std::tie(a.groupNumbers, a.groupModels, a.modelGroupCount, a.modelGroupCountOfType9, a.users, a.groupsByModelKey) == std::tie(b.groupNumbers, b.groupModels, b.modelGroupCount, b.modelGroupCountOfType9, b.users, b.groupsByModelKey);
}
