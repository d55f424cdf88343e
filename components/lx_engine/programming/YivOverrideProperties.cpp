#include "components/lx_engine/programming/YivOverrideProperties.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::OverrideProperties::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::OverrideProperties>};
} // namespace

namespace Yiv {

void OverrideProperties::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void OverrideProperties::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int OverrideProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> OverrideProperties::clone() const
{
    auto copy = std::make_unique<OverrideProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
