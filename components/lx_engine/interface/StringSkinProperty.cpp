#include "components/lx_engine/interface/StringSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{StringSkinProperty::kTypeCode, "StringSkinProperty",
                                               &Archive::factoryOf<StringSkinProperty>};
} // namespace

void StringSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void StringSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int StringSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> StringSkinProperty::clone() const
{
    auto copy = std::make_unique<StringSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
