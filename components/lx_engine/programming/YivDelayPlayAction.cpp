#include "components/lx_engine/programming/YivDelayPlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::DelayPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::DelayPlayAction>};
} // namespace

namespace Yiv {

void DelayPlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void DelayPlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int DelayPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DelayPlayAction::clone() const
{
    auto copy = std::make_unique<DelayPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
