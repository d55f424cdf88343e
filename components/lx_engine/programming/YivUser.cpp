#include "components/lx_engine/programming/YivUser.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::User::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::User>};
} // namespace

namespace Yiv {

void User::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void User::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int User::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> User::clone() const
{
    auto copy = std::make_unique<User>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
