#include "components/lx_engine/third_party_devices/advatek/DeviceConfig.h"

#include "components/lx_engine/third_party_devices/advatek/AdvatekStoredForm.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Advatek {

namespace {
const Archive::TypeRegistration s_registration{DeviceConfig::kRecordTag, "Advatek"};

// Streams of these versions carry the modified flag after the aux port; from
// 770 on it lives in the enclosing configuration's common record.
constexpr quint16 kVersionModifiedInSettings = 768;
constexpr quint16 kVersionCommonRecord = 770;

float limitedIntensity(float value)
{
    if (!(value >= 0.0f)) // NaN too
        return 0.0f;
    return std::min(value, 1.0f);
}

ColourOrder limitedColourOrder(const ColourOrder &order)
{
    return order.size() > kMaxColourOrderLength ? order.first(kMaxColourOrderLength) : order;
}

PortConfig limitedPort(PortConfig port)
{
    port.maximumIntensity = limitedIntensity(port.maximumIntensity);
    port.colourOrder = limitedColourOrder(port.colourOrder);
    return port;
}
} // namespace

DeviceConfig::DeviceConfig(ThirdPartyDevices::HardwareType type, int portCount) : m_hardwareType(type)
{
    const int count = std::clamp(portCount, 0, kMaxPorts);
    m_ports.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PortConfig &port = m_ports[std::size_t(i)];
        port.description = QCoreApplication::translate("Advatek", "Port %1").arg(i + 1);
        port.startUniverse = quint16(i);
    }
}

template <class T>
T DeviceConfig::exchange(T &field, T value)
{
    T previous = field;
    if (!(value == previous)) {
        field = std::move(value);
        m_modified = true;
    }
    return previous;
}

// ---- Device settings -----------------------------------------------------------

DataSource DeviceConfig::setDataSource(DataSource value)
{
    return exchange(m_settings.dataSource, value);
}

PixLiteType DeviceConfig::setPixelType(const PixLiteType &value)
{
    return exchange(m_settings.pixelType, value);
}

ColourType DeviceConfig::setColourType(ColourType value)
{
    return exchange(m_settings.colourType, value);
}

quint16 DeviceConfig::setFrequency(quint16 value)
{
    return exchange(m_settings.frequency, value);
}

PixelResolution DeviceConfig::setPixelResolution(PixelResolution value)
{
    return exchange(m_settings.pixelResolution, value);
}

bool DeviceConfig::setExpandedMode(bool value)
{
    return exchange(m_settings.expandedMode, value);
}

bool DeviceConfig::setHoldLast(bool value)
{
    return exchange(m_settings.holdLast, value);
}

DeviceConfig::DeviceSettings DeviceConfig::exchangeDeviceSettings(const DeviceSettings &value)
{
    return exchange(m_settings, value);
}

// ---- Ports -----------------------------------------------------------------------

int DeviceConfig::usedPortCount() const
{
    return m_settings.expandedMode ? portCount() : portCount() / 2;
}

PortConfig *DeviceConfig::portAt(quint8 port)
{
    return port < m_ports.size() ? &m_ports[port] : nullptr;
}

PortConfig DeviceConfig::port(quint8 port) const
{
    return port < m_ports.size() ? m_ports[port] : PortConfig{};
}

// One setter per port field: out of range, nothing changes and the field's
// zero value comes back.
#define ADVATEK_PORT_SETTER(Type, setter, field)                                                                      \
    Type DeviceConfig::setter(quint8 port, Type value)                                                               \
    {                                                                                                                \
        PortConfig *config = portAt(port);                                                                           \
        return config ? exchange(config->field, value) : Type{};                                                     \
    }

ADVATEK_PORT_SETTER(quint16, setPixelCount, pixelCount)
ADVATEK_PORT_SETTER(quint16, setStartUniverse, startUniverse)
ADVATEK_PORT_SETTER(quint16, setStartChannel, startChannel)
ADVATEK_PORT_SETTER(quint16, setNullPixelCount, nullPixelCount)
ADVATEK_PORT_SETTER(quint16, setZigZagCount, zigZagCount)
ADVATEK_PORT_SETTER(quint16, setGroupingCount, groupingCount)
ADVATEK_PORT_SETTER(bool, setReverse, reverse)

#undef ADVATEK_PORT_SETTER

QString DeviceConfig::setPortDescription(quint8 port, const QString &value)
{
    PortConfig *config = portAt(port);
    return config ? exchange(config->description, value) : QString();
}

ColourOrder DeviceConfig::setPortColourOrder(quint8 port, const ColourOrder &value)
{
    PortConfig *config = portAt(port);
    return config ? exchange(config->colourOrder, limitedColourOrder(value)) : ColourOrder();
}

float DeviceConfig::setMaximumIntensity(quint8 port, float value)
{
    PortConfig *config = portAt(port);
    return config ? exchange(config->maximumIntensity, limitedIntensity(value)) : 0.0f;
}

PortConfig DeviceConfig::exchangePort(quint8 port, const PortConfig &value)
{
    PortConfig *config = portAt(port);
    return config ? exchange(*config, limitedPort(value)) : PortConfig{};
}

// ---- Aux port ----------------------------------------------------------------------

AuxPortMode DeviceConfig::setAuxMode(AuxPortMode value)
{
    return exchange(m_auxPort.mode, value);
}

DataSource DeviceConfig::setAuxDataSource(DataSource value)
{
    return exchange(m_auxPort.dataSource, value);
}

quint16 DeviceConfig::setAuxUniverse(quint16 value)
{
    return exchange(m_auxPort.universe, value);
}

ColourType DeviceConfig::setAuxColourType(ColourType value)
{
    return exchange(m_auxPort.colourType, value);
}

PixelResolution DeviceConfig::setAuxPixelResolution(PixelResolution value)
{
    return exchange(m_auxPort.pixelResolution, value);
}

ColourOrder DeviceConfig::setAuxColourOrder(const ColourOrder &value)
{
    return exchange(m_auxPort.colourOrder, limitedColourOrder(value));
}

bool DeviceConfig::setAuxHoldLast(bool value)
{
    return exchange(m_auxPort.holdLast, value);
}

AuxPortConfig DeviceConfig::exchangeAuxPort(const AuxPortConfig &value)
{
    AuxPortConfig limited = value;
    limited.colourOrder = limitedColourOrder(value.colourOrder);
    return exchange(m_auxPort, limited);
}

// ---- Patch arithmetic ----------------------------------------------------------------

std::optional<PortSpan> DeviceConfig::portSpan(quint8 port) const
{
    if (port >= m_ports.size())
        return std::nullopt;
    const PortConfig &config = m_ports[port];
    const int pixelSize = channelsPerPixel(pixelFormat());
    const int perUniverse = usableChannels(pixelFormat());
    // Pixels that carry data; none (or fewer than none, when the null pixels
    // outnumber the pixels) means the port occupies nothing. Letting such a
    // port through would give an end one universe below the start, which
    // wraps to 65535 from universe 0 and clashes with everything.
    const int livePixels = int(config.pixelCount) - int(config.nullPixelCount);
    if (livePixels <= 0 || pixelSize == 0)
        return std::nullopt;
    const float grouping = float(std::max<int>(config.groupingCount, 1));
    const float pixels = std::ceil(float(livePixels) / grouping);
    const qint64 channels = qint64(pixels * float(pixelSize));

    const qint64 remainder = channels % perUniverse;
    const qint64 endUniverse = qint64(config.startUniverse) + channels / perUniverse - (remainder == 0 ? 1 : 0);
    PortSpan span;
    span.startUniverse = config.startUniverse;
    span.startChannel = config.startChannel;
    span.endUniverse = quint16(std::min<qint64>(endUniverse, std::numeric_limits<quint16>::max()));
    span.endChannel = quint16(remainder != 0 ? remainder - 1 : perUniverse - 1);
    return span;
}

std::vector<quint8> DeviceConfig::portsUsingUniverse(quint16 universe) const
{
    std::vector<quint8> users;
    const int used = usedPortCount();
    for (int index = 0; index < used; ++index) {
        const std::optional<PortSpan> span = portSpan(quint8(index));
        if (span && span->containsUniverse(universe))
            users.push_back(quint8(index));
    }
    return users;
}

// ---- Stored form -----------------------------------------------------------------------

void DeviceConfig::load(InStream &stream)
{
    using StoredForm::readEnum;
    const quint16 version = stream.version();
    readEnum(stream, m_hardwareType);
    readEnum(stream, m_settings.dataSource);
    stream >> m_settings.pixelType.name;
    readEnum(stream, m_settings.colourType);
    stream >> m_settings.frequency;
    readEnum(stream, m_settings.pixelResolution);
    stream >> m_settings.expandedMode >> m_settings.holdLast;

    quint8 count = 0;
    stream >> count;
    if (count > kMaxPorts)
        throw std::runtime_error(
            QString::fromLatin1(StoredForm::kTooManyPorts).arg(count).arg(kMaxPorts).toStdString());
    m_ports.resize(count);
    for (PortConfig &port : m_ports)
        port.load(stream);
    m_auxPort.load(stream);

    if (version >= kVersionModifiedInSettings && version < kVersionCommonRecord)
        stream >> m_modified;
}

void DeviceConfig::save(OutStream &stream) const
{
    using StoredForm::writeEnum;
    writeEnum(stream, m_hardwareType);
    writeEnum(stream, m_settings.dataSource);
    stream << m_settings.pixelType.name;
    writeEnum(stream, m_settings.colourType);
    stream << m_settings.frequency;
    writeEnum(stream, m_settings.pixelResolution);
    stream << m_settings.expandedMode << m_settings.holdLast;
    // Setters and loads keep the list at kMaxPorts or fewer, so one byte holds it.
    stream << quint8(m_ports.size());
    for (const PortConfig &port : m_ports)
        port.save(stream);
    m_auxPort.save(stream);
}

} // namespace Advatek
