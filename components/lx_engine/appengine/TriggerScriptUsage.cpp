#include "components/lx_engine/appengine/TriggerScriptUsage.h"

#include <tuple>

TriggerScriptUsage::~TriggerScriptUsage() = default;

std::unique_ptr<Archive::ObjectBase> TriggerScriptUsage::clone() const
{
    auto copy = std::make_unique<TriggerScriptUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const TriggerScriptUsage &a, const TriggerScriptUsage &b)
{
    return std::tie(a.nextTriggerScriptNumber, a.users) == std::tie(b.nextTriggerScriptNumber, b.users);
}
