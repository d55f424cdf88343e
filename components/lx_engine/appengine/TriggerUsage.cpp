#include "components/lx_engine/appengine/TriggerUsage.h"

#include <tuple>

TriggerUsage::~TriggerUsage() = default;

std::unique_ptr<Archive::ObjectBase> TriggerUsage::clone() const
{
    auto copy = std::make_unique<TriggerUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const TriggerUsage &a, const TriggerUsage &b)
{
    return std::tie(a.triggerNumbers, a.users, a.triggersByController, a.triggersByConditionController, a.actionsByController) == std::tie(b.triggerNumbers, b.users, b.triggersByController, b.triggersByConditionController, b.actionsByController);
}
