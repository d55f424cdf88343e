#include "components/lx_engine/interface/InterfaceButton.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceButton::kTypeCode, "InterfaceButton", &Archive::factoryOf<InterfaceButton>};
} // namespace

void InterfaceButton::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceButton::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceButton::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceButton::clone() const
{
    auto copy = std::make_unique<InterfaceButton>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
