#include "components/lx_engine/programming/Timeline.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Timeline::kTypeCode, "Timeline", &Archive::factoryOf<Timeline>};
} // namespace

void Timeline::load(InStream &)
{
}

void Timeline::save(OutStream &) const
{
}

int Timeline::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Timeline::clone() const
{
    auto copy = std::make_unique<Timeline>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
