#include "components/lx_engine/programming/PresetTemplateState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PresetTemplateState::kTypeCode, "PresetTemplateState", &Archive::factoryOf<PresetTemplateState>};
} // namespace

void PresetTemplateState::load(InStream &)
{
}

void PresetTemplateState::save(OutStream &) const
{
}

int PresetTemplateState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PresetTemplateState::clone() const
{
    auto copy = std::make_unique<PresetTemplateState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
