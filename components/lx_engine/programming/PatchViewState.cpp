#include "components/lx_engine/programming/PatchViewState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PatchViewState::kTypeCode, "PatchViewState", &Archive::factoryOf<PatchViewState>};
} // namespace

qint32 PatchViewState::paneWidth(quint16 pane) const
{
    const auto found = m_paneWidths.find(pane);
    return found == m_paneWidths.end() ? kDefaultWidth : found->second;
}

void PatchViewState::load(InStream &stream)
{
    Archive::readValue(stream, m_paneWidths);
}

void PatchViewState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_paneWidths);
}

int PatchViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PatchViewState::clone() const
{
    auto copy = std::make_unique<PatchViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
