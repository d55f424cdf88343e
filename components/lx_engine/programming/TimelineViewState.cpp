#include "components/lx_engine/programming/TimelineViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TimelineViewState::kTypeCode, "TimelineViewState", &Archive::factoryOf<TimelineViewState>};
} // namespace

void TimelineViewState::load(InStream &)
{
}

void TimelineViewState::save(OutStream &) const
{
}

int TimelineViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimelineViewState::clone() const
{
    auto copy = std::make_unique<TimelineViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
