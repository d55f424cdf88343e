#include "components/lx_engine/programming/UserInterfaceState.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{UserInterfaceState::kTypeCode, "UserInterfaceState", &Archive::factoryOf<UserInterfaceState>};
} // namespace

void UserInterfaceState::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void UserInterfaceState::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int UserInterfaceState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> UserInterfaceState::clone() const
{
    auto copy = std::make_unique<UserInterfaceState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
