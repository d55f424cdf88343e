#include "components/lx_engine/programming/TriggerCondition.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TriggerCondition::kTypeCode, "TriggerCondition", &Archive::factoryOf<TriggerCondition>};
// From this version the kind byte sits inside the data.
constexpr quint16 kKindInDataVersion = 100;
} // namespace

void TriggerCondition::load(InStream &stream)
{
    stream >> m_triggerNumber;
    if (stream.version() < kKindInDataVersion) {
        quint8 kind = 0;
        stream >> kind;
        m_data.setType(kind);
    }
    stream >> m_isNegated;
    m_data.load(stream);
}

void TriggerCondition::save(OutStream &stream) const
{
    stream << m_triggerNumber << m_isNegated;
    m_data.save(stream);
}

int TriggerCondition::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TriggerCondition::clone() const
{
    auto copy = std::make_unique<TriggerCondition>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
