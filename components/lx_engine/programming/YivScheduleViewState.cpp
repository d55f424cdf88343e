#include "components/lx_engine/programming/YivScheduleViewState.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::ScheduleViewState::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::ScheduleViewState>};
} // namespace

namespace Yiv {

void ScheduleViewState::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ScheduleViewState::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ScheduleViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ScheduleViewState::clone() const
{
    auto copy = std::make_unique<ScheduleViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
