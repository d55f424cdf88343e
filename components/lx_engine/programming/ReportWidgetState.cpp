#include "components/lx_engine/programming/ReportWidgetState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ReportWidgetState::kTypeCode, "ReportWidgetState", &Archive::factoryOf<ReportWidgetState>};
} // namespace

void ReportWidgetState::load(InStream &)
{
}

void ReportWidgetState::save(OutStream &) const
{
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
