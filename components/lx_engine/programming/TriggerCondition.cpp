#include "components/lx_engine/programming/TriggerCondition.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerCondition::kTypeCode, "TriggerCondition", &Archive::factoryOf<TriggerCondition>};
} // namespace

void TriggerCondition::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TriggerCondition::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TriggerCondition::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerCondition::clone() const
{
    auto copy = std::make_unique<TriggerCondition>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
