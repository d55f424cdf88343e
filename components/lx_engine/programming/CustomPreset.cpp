#include "components/lx_engine/programming/CustomPreset.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{CustomPreset::kTypeCode, "CustomPreset", &Archive::factoryOf<CustomPreset>};
} // namespace

void CustomPreset::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void CustomPreset::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int CustomPreset::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomPreset::clone() const
{
    auto copy = std::make_unique<CustomPreset>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
