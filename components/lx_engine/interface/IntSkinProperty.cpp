#include "components/lx_engine/interface/IntSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IntSkinProperty::kTypeCode, "IntSkinProperty",
                                               &Archive::factoryOf<IntSkinProperty>};
} // namespace

void IntSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void IntSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int IntSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IntSkinProperty::clone() const
{
    auto copy = std::make_unique<IntSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
