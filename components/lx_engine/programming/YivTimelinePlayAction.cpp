#include "components/lx_engine/programming/YivTimelinePlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::TimelinePlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::TimelinePlayAction>};
} // namespace

namespace Yiv {

void TimelinePlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TimelinePlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TimelinePlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimelinePlayAction::clone() const
{
    auto copy = std::make_unique<TimelinePlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
