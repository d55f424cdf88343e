#include "components/lx_engine/interface/DoubleSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DoubleSkinProperty::kTypeCode, "DoubleSkinProperty",
                                               &Archive::factoryOf<DoubleSkinProperty>};
} // namespace

void DoubleSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void DoubleSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int DoubleSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DoubleSkinProperty::clone() const
{
    auto copy = std::make_unique<DoubleSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
