#include "components/lx_engine/programming/PlanItemMaskState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PlanItemMaskState::kTypeCode, "PlanItemMaskState", &Archive::factoryOf<PlanItemMaskState>};
} // namespace

void PlanItemMaskState::load(InStream &stream)
{
    Archive::readValue(stream, m_numbers);
}

void PlanItemMaskState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_numbers);
}

int PlanItemMaskState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PlanItemMaskState::clone() const
{
    auto copy = std::make_unique<PlanItemMaskState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
