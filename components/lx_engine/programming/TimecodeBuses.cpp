#include "components/lx_engine/programming/TimecodeBuses.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TimecodeBuses::kTypeCode, "TimecodeBuses", &Archive::factoryOf<TimecodeBuses>};
} // namespace

void TimecodeBuses::load(InStream &)
{
}

void TimecodeBuses::save(OutStream &) const
{
}

int TimecodeBuses::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimecodeBuses::clone() const
{
    auto copy = std::make_unique<TimecodeBuses>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
