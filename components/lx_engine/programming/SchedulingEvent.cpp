#include "components/lx_engine/programming/SchedulingEvent.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scheduling::Event::kTypeCode, "Scheduling",
                                               &Archive::factoryOf<Scheduling::Event>};
} // namespace

namespace Scheduling {

void Event::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Event::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Event::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Event::clone() const
{
    auto copy = std::make_unique<Event>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Scheduling
