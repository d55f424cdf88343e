#include "components/lx_engine/interface/InterfacePageSwitcher.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfacePageSwitcher::kTypeCode, "InterfacePageSwitcher", &Archive::factoryOf<InterfacePageSwitcher>};
} // namespace

void InterfacePageSwitcher::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfacePageSwitcher::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfacePageSwitcher::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfacePageSwitcher::clone() const
{
    auto copy = std::make_unique<InterfacePageSwitcher>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
