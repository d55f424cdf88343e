#include "components/lx_engine/interface/PhysicalStation.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PhysicalStation::kTypeCode, "PhysicalStation", &Archive::factoryOf<PhysicalStation>};
} // namespace

void PhysicalStation::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void PhysicalStation::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int PhysicalStation::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PhysicalStation::clone() const
{
    auto copy = std::make_unique<PhysicalStation>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
