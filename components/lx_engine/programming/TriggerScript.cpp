#include "components/lx_engine/programming/TriggerScript.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerScript::kTypeCode, "TriggerScript", &Archive::factoryOf<TriggerScript>};
} // namespace

void TriggerScript::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TriggerScript::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TriggerScript::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerScript::clone() const
{
    auto copy = std::make_unique<TriggerScript>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
