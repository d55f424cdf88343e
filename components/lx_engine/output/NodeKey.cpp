#include "components/lx_engine/output/NodeKey.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{NodeKey::kTypeCode, "NodeKey"};

using ThirdPartyDevices::HardwareType;
} // namespace

NodeKey::NodeKey(quint8 ownType, const QString &serial)
    : m_type(std::in_place_index<kOwnTypeIndex>, ownType)
    , m_serial(serial)
{
}

NodeKey::NodeKey(HardwareType hardwareType, const QString &serial)
    : m_type(std::in_place_index<kThirdPartyTypeIndex>, hardwareType)
    , m_serial(serial)
{
}

quint8 NodeKey::ownType() const
{
    const quint8 *own = std::get_if<kOwnTypeIndex>(&m_type);
    return own ? *own : kNoOwnType;
}

HardwareType NodeKey::hardwareType() const
{
    const HardwareType *other = std::get_if<kThirdPartyTypeIndex>(&m_type);
    return other ? *other : HardwareType::INVALID;
}

bool NodeKey::hasType() const
{
    if (m_type.index() == kOwnTypeIndex)
        return std::get<kOwnTypeIndex>(m_type) != kNoOwnType;
    return std::get<kThirdPartyTypeIndex>(m_type) != HardwareType::INVALID;
}

bool NodeKey::isNull() const
{
    return !hasType() && m_serial.isEmpty();
}

bool NodeKey::isController() const
{
    if (m_type.index() == kOwnTypeIndex)
        return isControllerType(std::get<kOwnTypeIndex>(m_type));
    return ThirdPartyDevices::isKnownHardwareType(std::get<kThirdPartyTypeIndex>(m_type));
}

bool NodeKey::isDiscoverable() const
{
    if (m_type.index() == kThirdPartyTypeIndex)
        return true;
    const int own = std::get<kOwnTypeIndex>(m_type);
    return isNativeControllerType(own) || isNativeDeviceType(own);
}

void NodeKey::read(InStream &stream)
{
    quint8 index = kOwnTypeIndex;
    if (stream.version() >= kVariantIndexVersion)
        stream >> index;
    TypeVariant type;
    if (index == kOwnTypeIndex) {
        quint8 own = 0;
        stream >> own;
        type.emplace<kOwnTypeIndex>(own);
    } else if (index == kThirdPartyTypeIndex) {
        quint16 other = 0;
        stream >> other;
        type.emplace<kThirdPartyTypeIndex>(HardwareType(other));
    } else {
        throw std::runtime_error("Unhandled NodeKey::TypeVariant variant index");
    }
    QString serial;
    stream >> serial;
    m_type = type;
    m_serial = serial;
}

void NodeKey::write(OutStream &stream) const
{
    stream << quint8(m_type.index());
    if (m_type.index() == kOwnTypeIndex)
        stream << std::get<kOwnTypeIndex>(m_type);
    else
        stream << quint16(std::get<kThirdPartyTypeIndex>(m_type));
    stream << m_serial;
}

bool operator==(const NodeKey &a, const NodeKey &b)
{
    return a.m_type == b.m_type && a.m_serial == b.m_serial;
}

bool operator<(const NodeKey &a, const NodeKey &b)
{
    // The variant orders by alternative index first, then by the value at the
    // alternative's width (both unsigned).
    if (a.m_type != b.m_type)
        return a.m_type < b.m_type;
    return QString::compare(a.m_serial, b.m_serial, Qt::CaseSensitive) < 0;
}

QString deviceTypeKeyName(const NodeKey &key, int brand, bool shortForm)
{
    if (key.typeIndex() == NodeKey::kOwnTypeIndex)
        return deviceTypeName(key.ownType(), brand, shortForm);
    return ThirdPartyDevices::hardwareTypeName(key.hardwareType(), shortForm);
}

QString nodeKeyDisplayName(const NodeKey &key, int brand)
{
    return deviceTypeKeyName(key, brand, false) + QStringLiteral(" (") + key.serial() + QLatin1Char(')');
}

QString nodeKeyManufacturerName(const NodeKey &key, int brand, int form)
{
    if (key.typeIndex() == NodeKey::kOwnTypeIndex)
        return manufacturerName(brand, form);
    return ThirdPartyDevices::thirdPartyManufacturerName(ThirdPartyDevices::hardwareManufacturer(key.hardwareType()),
                                                         form != DeviceTypeCatalogue::kManufacturerFullName);
}
