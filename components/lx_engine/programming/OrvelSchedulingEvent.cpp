#include "components/lx_engine/programming/OrvelSchedulingEvent.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Orvel::SchedulingEvent::kTypeCode, "Orvel",
                                               &Archive::factoryOf<Orvel::SchedulingEvent>};
} // namespace

namespace Orvel {

void SchedulingEvent::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void SchedulingEvent::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int SchedulingEvent::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> SchedulingEvent::clone() const
{
    auto copy = std::make_unique<SchedulingEvent>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Orvel
