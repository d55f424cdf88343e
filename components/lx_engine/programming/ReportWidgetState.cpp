#include "components/lx_engine/programming/ReportWidgetState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ReportWidgetState::kTypeCode, "ReportWidgetState", &Archive::factoryOf<ReportWidgetState>};
} // namespace

void ReportWidgetState::load(InStream &stream)
{
    Archive::readValue(stream, m_pages);
}

void ReportWidgetState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_pages);
}

int ReportWidgetState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ReportWidgetState::clone() const
{
    auto copy = std::make_unique<ReportWidgetState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
