#include "components/lx_engine/programming/TriggerAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerAction::kTypeCode, "TriggerAction", &Archive::factoryOf<TriggerAction>};
} // namespace

void TriggerAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TriggerAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TriggerAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerAction::clone() const
{
    auto copy = std::make_unique<TriggerAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
