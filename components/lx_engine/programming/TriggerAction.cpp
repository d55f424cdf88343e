#include "components/lx_engine/programming/TriggerAction.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerAction::kTypeCode, "TriggerAction", &Archive::factoryOf<TriggerAction>};
} // namespace

void TriggerAction::load(InStream &stream)
{
    stream >> m_triggerNumber;
    m_data.load(stream);
}

void TriggerAction::save(OutStream &stream) const
{
    stream << m_triggerNumber;
    m_data.save(stream);
}

int TriggerAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerAction::clone() const
{
    auto copy = std::make_unique<TriggerAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
