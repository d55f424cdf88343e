#include "components/lx_engine/third_party_devices/DeviceConfig.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace ThirdPartyDevices {

namespace {
const Archive::TypeRegistration s_registration{DeviceConfig::kRecordTag, "ThirdPartyDevices"};
const Archive::TypeRegistration s_commonRegistration{DeviceConfig::kCommonRecordTag, "ThirdPartyDevices"};

// From this version the name follows the settings in the common record;
// before it the name comes first, whatever the kind.
constexpr quint16 kVersionCommonRecord = 770;

constexpr char kUnknownKind[] = "Unhandled ThirdPartyDevices::DeviceConfig stream in variant index";
} // namespace

QString DeviceConfig::name() const
{
    const Advatek::DeviceConfig *advatek = advatekConfig();
    return advatek ? advatek->name() : QString();
}

void DeviceConfig::setName(const QString &name)
{
    if (Advatek::DeviceConfig *advatek = advatekConfig())
        advatek->setName(name);
}

bool DeviceConfig::modified() const
{
    const Advatek::DeviceConfig *advatek = advatekConfig();
    return advatek && advatek->modified();
}

void DeviceConfig::clearModified()
{
    if (Advatek::DeviceConfig *advatek = advatekConfig())
        advatek->setModified(false);
}

bool DeviceConfig::sameKind(const DeviceConfig &a, const DeviceConfig &b)
{
    if (a.kind() != b.kind())
        return false;
    const Advatek::DeviceConfig *first = a.advatekConfig();
    const Advatek::DeviceConfig *second = b.advatekConfig();
    return !first || first->hardwareType() == second->hardwareType();
}

void DeviceConfig::load(InStream &stream)
{
    const quint16 version = stream.version();
    QString oldName;
    if (version < kVersionCommonRecord)
        stream >> oldName;
    quint8 index = 0;
    stream >> index;
    switch (Kind(index)) {
    case Kind::None:
        // An owner loaded twice must not keep an earlier configuration.
        m_content = std::monostate{};
        return;
    case Kind::Advatek: {
        Advatek::DeviceConfig advatek;
        Archive::readRecord(stream, Advatek::DeviceConfig::kRecordTag, advatek);
        if (version >= kVersionCommonRecord) {
            stream.beginElement(kCommonRecordTag);
            bool modified = false;
            QString name;
            stream >> modified >> name;
            stream.endElement(kCommonRecordTag);
            advatek.setModified(modified);
            advatek.setName(name);
        } else {
            advatek.setName(oldName);
        }
        m_content = std::move(advatek);
        return;
    }
    }
    throw std::runtime_error(kUnknownKind);
}

void DeviceConfig::save(OutStream &stream) const
{
    stream << quint8(m_content.index());
    if (const Advatek::DeviceConfig *advatek = advatekConfig()) {
        Archive::writeRecord(stream, Advatek::DeviceConfig::kRecordTag, *advatek);
        stream.beginElement(kCommonRecordTag, true);
        stream << advatek->modified() << advatek->name();
        stream.endElement(kCommonRecordTag);
    }
}

} // namespace ThirdPartyDevices
