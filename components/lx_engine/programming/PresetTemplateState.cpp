#include "components/lx_engine/programming/PresetTemplateState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PresetTemplateState::kTypeCode, "PresetTemplateState", &Archive::factoryOf<PresetTemplateState>};
} // namespace

void PresetTemplateState::load(InStream &stream)
{
    Values values;
    Archive::readValue(stream, values);
    m_values = std::move(values);
}

void PresetTemplateState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_values);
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
