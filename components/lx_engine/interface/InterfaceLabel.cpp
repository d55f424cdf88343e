#include "components/lx_engine/interface/InterfaceLabel.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceLabel::kTypeCode, "InterfaceLabel", &Archive::factoryOf<InterfaceLabel>};
} // namespace

void InterfaceLabel::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceLabel::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceLabel::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceLabel::clone() const
{
    auto copy = std::make_unique<InterfaceLabel>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
