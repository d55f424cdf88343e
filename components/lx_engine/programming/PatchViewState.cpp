#include "components/lx_engine/programming/PatchViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PatchViewState::kTypeCode, "PatchViewState", &Archive::factoryOf<PatchViewState>};
} // namespace

void PatchViewState::load(InStream &)
{
}

void PatchViewState::save(OutStream &) const
{
}

int PatchViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PatchViewState::clone() const
{
    auto copy = std::make_unique<PatchViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
