#include "components/lx_engine/appengine/GuiFeatureUsage.h"

#include <tuple>

GuiFeatureUsage::~GuiFeatureUsage() = default;

std::unique_ptr<Archive::ObjectBase> GuiFeatureUsage::clone() const
{
    auto copy = std::make_unique<GuiFeatureUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const GuiFeatureUsage &a, const GuiFeatureUsage &b)
{
    return std::tie(a.featureEnablers, a.featureUsers) == std::tie(b.featureEnablers, b.featureUsers);
}
