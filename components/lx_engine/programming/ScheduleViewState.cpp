#include "components/lx_engine/programming/ScheduleViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ScheduleViewState::kTypeCode, "ScheduleViewState", &Archive::factoryOf<ScheduleViewState>};
} // namespace

void ScheduleViewState::load(InStream &)
{
}

void ScheduleViewState::save(OutStream &) const
{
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
