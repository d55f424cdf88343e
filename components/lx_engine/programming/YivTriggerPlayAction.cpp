#include "components/lx_engine/programming/YivTriggerPlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::TriggerPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::TriggerPlayAction>};
} // namespace

namespace Yiv {

void TriggerPlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TriggerPlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TriggerPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerPlayAction::clone() const
{
    auto copy = std::make_unique<TriggerPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
