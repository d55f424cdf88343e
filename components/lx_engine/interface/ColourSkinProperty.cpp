#include "components/lx_engine/interface/ColourSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ColourSkinProperty::kTypeCode, "ColourSkinProperty",
                                               &Archive::factoryOf<ColourSkinProperty>};
} // namespace

void ColourSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ColourSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ColourSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ColourSkinProperty::clone() const
{
    auto copy = std::make_unique<ColourSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
