#include "components/lx_engine/programming/InterfaceManagerState.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceManagerState::kTypeCode, "InterfaceManagerState", &Archive::factoryOf<InterfaceManagerState>};
} // namespace

void InterfaceManagerState::load(InStream &)
{
}

void InterfaceManagerState::save(OutStream &) const
{
}

int InterfaceManagerState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceManagerState::clone() const
{
    auto copy = std::make_unique<InterfaceManagerState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
