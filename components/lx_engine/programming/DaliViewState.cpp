#include "components/lx_engine/programming/DaliViewState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaliViewState::kTypeCode, "DaliViewState", &Archive::factoryOf<DaliViewState>};
} // namespace

void DaliViewState::load(InStream &stream)
{
    loadTabBar(stream);
}

void DaliViewState::save(OutStream &stream) const
{
    saveTabBar(stream);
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
