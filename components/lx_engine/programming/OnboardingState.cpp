#include "components/lx_engine/programming/OnboardingState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OnboardingState::kTypeCode, "OnboardingState", &Archive::factoryOf<OnboardingState>};
} // namespace

void OnboardingState::load(InStream &)
{
}

void OnboardingState::save(OutStream &) const
{
}

int OnboardingState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> OnboardingState::clone() const
{
    auto copy = std::make_unique<OnboardingState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
