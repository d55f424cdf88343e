#include "components/lx_engine/interface/BoolSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BoolSkinProperty::kTypeCode, "BoolSkinProperty",
                                               &Archive::factoryOf<BoolSkinProperty>};
} // namespace

void BoolSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void BoolSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int BoolSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BoolSkinProperty::clone() const
{
    auto copy = std::make_unique<BoolSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
