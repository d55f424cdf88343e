#include "components/lx_engine/programming/ColourDataState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ColourDataState::kTypeCode, "ColourDataState", &Archive::factoryOf<ColourDataState>};
} // namespace

void ColourDataState::load(InStream &)
{
}

void ColourDataState::save(OutStream &) const
{
}

int ColourDataState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ColourDataState::clone() const
{
    auto copy = std::make_unique<ColourDataState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
