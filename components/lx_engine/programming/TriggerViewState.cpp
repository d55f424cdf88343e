#include "components/lx_engine/programming/TriggerViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerViewState::kTypeCode, "TriggerViewState", &Archive::factoryOf<TriggerViewState>};
} // namespace

void TriggerViewState::load(InStream &)
{
}

void TriggerViewState::save(OutStream &) const
{
}

int TriggerViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerViewState::clone() const
{
    auto copy = std::make_unique<TriggerViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
