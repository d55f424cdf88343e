#include "components/lx_engine/programming/FixtureToolTipOptionsState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureToolTipOptionsState::kTypeCode, "FixtureToolTipOptionsState", &Archive::factoryOf<FixtureToolTipOptionsState>};
} // namespace

void FixtureToolTipOptionsState::load(InStream &)
{
}

void FixtureToolTipOptionsState::save(OutStream &) const
{
}

int FixtureToolTipOptionsState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureToolTipOptionsState::clone() const
{
    auto copy = std::make_unique<FixtureToolTipOptionsState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
