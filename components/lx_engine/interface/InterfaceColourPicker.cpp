#include "components/lx_engine/interface/InterfaceColourPicker.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceColourPicker::kTypeCode, "InterfaceColourPicker", &Archive::factoryOf<InterfaceColourPicker>};
} // namespace

void InterfaceColourPicker::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceColourPicker::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceColourPicker::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceColourPicker::clone() const
{
    auto copy = std::make_unique<InterfaceColourPicker>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
