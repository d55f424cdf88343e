#include "components/lx_engine/programming/YivPasswordStore.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PasswordStore::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::PasswordStore>};
} // namespace

namespace Yiv {

void PasswordStore::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void PasswordStore::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int PasswordStore::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PasswordStore::clone() const
{
    auto copy = std::make_unique<PasswordStore>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
