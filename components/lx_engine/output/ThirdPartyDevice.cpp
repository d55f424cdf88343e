#include "components/lx_engine/output/ThirdPartyDevice.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ThirdPartyDevice::kTypeCode, "ThirdPartyDevice",
                                               &Archive::factoryOf<ThirdPartyDevice>};
} // namespace

ThirdPartyDevice::ThirdPartyDevice(ThirdPartyDeviceKey key) : m_key(key)
{
    if (ThirdPartyDevices::isKnownHardwareType(key.type))
        m_config = Advatek::DeviceConfig(key.type, ThirdPartyDevices::hardwarePortCount(key.type));
}

QString ThirdPartyDevice::serialNumber(quint32 replication) const
{
    const auto it = m_serialNumbers.find(replication);
    return it == m_serialNumbers.end() ? QString() : it->second;
}

void ThirdPartyDevice::setSerialNumber(const QString &serial, quint32 replication)
{
    m_serialNumbers[replication] = serial;
}

void ThirdPartyDevice::setName(const QString &name)
{
    m_config.setName(singleLineName(name));
}

void ThirdPartyDevice::load(InStream &stream)
{
    Archive::readValue(stream, m_key);
    quint32 controller = 0;
    stream >> controller;
    m_controllerId = qint32(controller);
    // The map form empties the map first; a repeated replication keeps the
    // serial number read last.
    Archive::readValue(stream, m_serialNumbers);
    Archive::readValue(stream, m_config);
}

void ThirdPartyDevice::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_key);
    stream << quint32(m_controllerId);
    Archive::writeValue(stream, m_serialNumbers);
    Archive::writeValue(stream, m_config);
}

int ThirdPartyDevice::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ThirdPartyDevice::clone() const
{
    auto copy = std::make_unique<ThirdPartyDevice>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
