#include "components/lx_engine/programming/OnboardingState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OnboardingState::kTypeCode, "OnboardingState", &Archive::factoryOf<OnboardingState>};
} // namespace

void OnboardingState::load(InStream &stream)
{
    Archive::readValue(stream, m_firstList);
    Archive::readValue(stream, m_secondList);
}

void OnboardingState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_firstList);
    Archive::writeValue(stream, m_secondList);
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
