#include "components/lx_engine/programming/DaliProjectProperties.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliProjectProperties::kTypeCode, "DaliProjectProperties", &Archive::factoryOf<DaliProjectProperties>};
} // namespace

void DaliProjectProperties::load(InStream &)
{
}

void DaliProjectProperties::save(OutStream &) const
{
}

int DaliProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliProjectProperties::clone() const
{
    auto copy = std::make_unique<DaliProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
