#include "components/lx_engine/output/MqttIntegrationSettings.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{MqttIntegrationSettings::kTypeCode, "MqttIntegrationSettings",
                                               &Archive::factoryOf<MqttIntegrationSettings>};
} // namespace

void MqttIntegrationSettings::load(InStream &stream)
{
    stream >> m_firstFlag >> m_firstText >> m_port >> m_secondFlag >> m_secondText >> m_thirdText >> m_fourthText;
}

void MqttIntegrationSettings::save(OutStream &stream) const
{
    stream << m_firstFlag << m_firstText << m_port << m_secondFlag << m_secondText << m_thirdText << m_fourthText;
}

int MqttIntegrationSettings::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MqttIntegrationSettings::clone() const
{
    auto copy = std::make_unique<MqttIntegrationSettings>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
