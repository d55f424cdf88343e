#include "components/lx_engine/interface/InterfaceFont.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceFont::kTypeCode, "InterfaceFont", &Archive::factoryOf<InterfaceFont>};
} // namespace

void InterfaceFont::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceFont::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceFont::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceFont::clone() const
{
    auto copy = std::make_unique<InterfaceFont>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
