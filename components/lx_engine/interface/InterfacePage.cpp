#include "components/lx_engine/interface/InterfacePage.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfacePage::kTypeCode, "InterfacePage", &Archive::factoryOf<InterfacePage>};
} // namespace

void InterfacePage::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfacePage::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfacePage::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfacePage::clone() const
{
    auto copy = std::make_unique<InterfacePage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
