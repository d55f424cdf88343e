#include "components/lx_engine/programming/YivJumpPlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::JumpPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::JumpPlayAction>};
} // namespace

namespace Yiv {

void JumpPlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitJump(*this);
}

void JumpPlayAction::load(InStream &stream)
{
    stream >> m_target;
}

void JumpPlayAction::save(OutStream &stream) const
{
    stream << m_target;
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
