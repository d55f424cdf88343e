#include "components/lx_engine/interface/InterfaceKeypad.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceKeypad::kTypeCode, "InterfaceKeypad", &Archive::factoryOf<InterfaceKeypad>};
} // namespace

void InterfaceKeypad::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceKeypad::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceKeypad::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceKeypad::clone() const
{
    auto copy = std::make_unique<InterfaceKeypad>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
