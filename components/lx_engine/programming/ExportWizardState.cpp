#include "components/lx_engine/programming/ExportWizardState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ExportWizardState::kTypeCode, "ExportWizardState", &Archive::factoryOf<ExportWizardState>};
} // namespace

void ExportWizardState::load(InStream &)
{
}

void ExportWizardState::save(OutStream &) const
{
}

int ExportWizardState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ExportWizardState::clone() const
{
    auto copy = std::make_unique<ExportWizardState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
