#include "components/lx_engine/programming/Trigger.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Trigger::kTypeCode, "Trigger", &Archive::factoryOf<Trigger>};
} // namespace

void Trigger::load(InStream &)
{
}

void Trigger::save(OutStream &) const
{
}

int Trigger::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Trigger::clone() const
{
    auto copy = std::make_unique<Trigger>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
