#include "components/lx_engine/programming/DaliViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliViewState::kTypeCode, "DaliViewState", &Archive::factoryOf<DaliViewState>};
} // namespace

void DaliViewState::load(InStream &)
{
}

void DaliViewState::save(OutStream &) const
{
}

int DaliViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliViewState::clone() const
{
    auto copy = std::make_unique<DaliViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
