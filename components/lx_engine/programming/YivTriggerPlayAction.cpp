#include "components/lx_engine/programming/YivTriggerPlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::TriggerPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::TriggerPlayAction>};
} // namespace

namespace Yiv {

void TriggerPlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitTrigger(*this);
}

void TriggerPlayAction::load(InStream &stream)
{
    stream >> m_triggerName >> m_triggerId;
}

void TriggerPlayAction::save(OutStream &stream) const
{
    stream << m_triggerName << m_triggerId;
}

int TriggerPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerPlayAction::clone() const
{
    auto copy = std::make_unique<TriggerPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
