#include "components/lx_engine/programming/ExportWizardState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ExportWizardState::kTypeCode, "ExportWizardState", &Archive::factoryOf<ExportWizardState>};
} // namespace

std::set<QString> ExportWizardState::selection(quint32 kind) const
{
    const auto found = m_selections.find(kind);
    return found == m_selections.end() ? std::set<QString>() : found->second;
}

void ExportWizardState::load(InStream &stream)
{
    Archive::readValue(stream, m_selections);
}

void ExportWizardState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_selections);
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
