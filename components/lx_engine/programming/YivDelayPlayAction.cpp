#include "components/lx_engine/programming/YivDelayPlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::DelayPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::DelayPlayAction>};
} // namespace

namespace Yiv {

void DelayPlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitDelay(*this);
}

void DelayPlayAction::load(InStream &stream)
{
    stream >> m_delay;
}

void DelayPlayAction::save(OutStream &stream) const
{
    stream << m_delay;
}

int DelayPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DelayPlayAction::clone() const
{
    auto copy = std::make_unique<DelayPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
