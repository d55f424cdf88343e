#include "components/lx_engine/programming/RdmProjectProperties.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RdmProjectProperties::kTypeCode, "RdmProjectProperties", &Archive::factoryOf<RdmProjectProperties>};
} // namespace

void RdmProjectProperties::load(InStream &)
{
}

void RdmProjectProperties::save(OutStream &) const
{
}

int RdmProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RdmProjectProperties::clone() const
{
    auto copy = std::make_unique<RdmProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
