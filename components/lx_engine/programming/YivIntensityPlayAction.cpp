#include "components/lx_engine/programming/YivIntensityPlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::IntensityPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::IntensityPlayAction>};
} // namespace

namespace Yiv {

void IntensityPlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void IntensityPlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int IntensityPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IntensityPlayAction::clone() const
{
    auto copy = std::make_unique<IntensityPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
