#include "components/lx_engine/output/KinetPowerSupply.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariant>

namespace {
const Archive::TypeRegistration s_registration{KinetPowerSupply::kTypeCode, "KinetPowerSupply",
                                               &Archive::factoryOf<KinetPowerSupply>};

// Format versions at which the stored form changed.
constexpr quint16 kVersionModelFields = 100;
constexpr quint16 kVersionUserObjectId = 300;

// Load-context slots the object database fills.
constexpr qsizetype kContextObjectNumber = 0;
constexpr qsizetype kContextLegacyData = 2;

// The legacy load context of this load, or null (clipboard, tests, any
// stream opened without one, or one holding an empty pointer).
LegacyStreamedData *legacyData(const InStream &stream)
{
    const QVariant value = stream.contextValue(kContextLegacyData);
    if (!value.isValid() || !value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>().get();
}
} // namespace

KinetPowerSupply::KinetPowerSupply(const QString &type, quint32 portCount, quint8 kinetVersion, bool chromasic)
    : m_type(type), m_portCount(portCount), m_kinetVersion(kinetVersion), m_chromasic(chromasic)
{
}

void KinetPowerSupply::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionModelFields) {
        stream >> m_type >> m_portCount >> m_kinetVersion >> m_chromasic;
    } else {
        quint32 modelCode = 0;
        stream >> modelCode;
        if (LegacyStreamedData *legacy = legacyData(stream)) {
            const quint32 number = stream.contextValue(kContextObjectNumber).toUInt();
            legacy->kinetPowerSupplyModels[number] = modelCode;
        }
    }
    stream >> m_ipAddress;
    if (version >= kVersionUserObjectId) {
        Archive::readValue(stream, m_userObjectId);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        m_userObjectId = UserObjectId(number, name);
    }
    stream >> m_supplyText;
}

void KinetPowerSupply::save(OutStream &stream) const
{
    stream << m_type << m_portCount << m_kinetVersion << m_chromasic << m_ipAddress;
    Archive::writeValue(stream, m_userObjectId);
    stream << m_supplyText;
}

int KinetPowerSupply::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> KinetPowerSupply::clone() const
{
    auto copy = std::make_unique<KinetPowerSupply>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
