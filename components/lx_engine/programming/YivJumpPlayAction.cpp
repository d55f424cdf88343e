#include "components/lx_engine/programming/YivJumpPlayAction.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::JumpPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::JumpPlayAction>};
} // namespace

namespace Yiv {

void JumpPlayAction::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void JumpPlayAction::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int JumpPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> JumpPlayAction::clone() const
{
    auto copy = std::make_unique<JumpPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
