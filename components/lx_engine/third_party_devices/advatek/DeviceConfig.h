#pragma once

// The pixel settings of one Advatek PixLite Mk3 controller as the project
// keeps them (value record 755, "Advatek"): the device-wide settings, one
// record per output port and the aux port, with the name shown in the
// project and a flag that the settings were edited since the last successful
// upload.
//
// Editing: every setter stores the new value and returns the previous one;
// when the value really changes it also sets modified(), an equal value
// changes nothing. Port setters take the port's index; an index at or beyond
// portCount() changes nothing and returns the type's "nothing" (0, an empty
// text or list, 0.0, false, or a record with the port defaults). setName
// does not set modified().
//
// Stored form (inside element 755, written and read by save/load): the
// device settings, the port count (quint8) and ports (see PortConfig.h), the
// aux port (see AuxPortConfig.h); streams of format version 768 and 769 also
// carry modified at the end. The name and, from version 770, the flag belong
// to the enclosing ThirdPartyDevices::DeviceConfig's stored form.
//
// Thread: a plain value; that of its owner (the project's loading or editing
// thread).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/third_party_devices/advatek/AdvatekTypes.h"
#include "components/lx_engine/third_party_devices/advatek/AuxPortConfig.h"
#include "components/lx_engine/third_party_devices/advatek/PixelFormat.h"
#include "components/lx_engine/third_party_devices/advatek/PortConfig.h"
#include "components/lx_engine/third_party_devices/advatek/PortSpan.h"

// The hardware types are a header-only enumeration of the project model.
#include "components/lx_engine/output/ThirdPartyDevices.h"

#include <QtCore/QString>

#include <optional>
#include <vector>

class InStream;
class OutStream;

namespace Advatek {

class LX_ENGINE_EXPORT DeviceConfig
{
public:
    static constexpr int kRecordTag = 755;
    // More than any PixLite holds (64); a stored count above it is damaged data.
    static constexpr int kMaxPorts = 64;

    // The device-wide settings, exchanged as one by exchangeDeviceSettings.
    struct DeviceSettings
    {
        DataSource dataSource = DataSource::Sacn;
        PixLiteType pixelType;
        ColourType colourType = ColourType::RGB;
        quint16 frequency = 1500; // pixel data clock setting
        PixelResolution pixelResolution = PixelResolution::Byte;
        bool expandedMode = false;
        bool holdLast = false; // outputs keep the last frame when data stops

        friend bool operator==(const DeviceSettings &, const DeviceSettings &) = default;
    };

    // Hardware type INVALID, no ports: what a load starts from.
    DeviceConfig() = default;
    // The defaults for `type` with `portCount` ports (the type's count in
    // expanded mode, ThirdPartyDevices::hardwarePortCount; limited to 0 to
    // kMaxPorts). Port i is described "Port <i + 1>" (translated, context
    // "Advatek") and starts at universe i; its other fields are the defaults.
    DeviceConfig(ThirdPartyDevices::HardwareType type, int portCount);

    // ---- Common to every configuration kind --------------------------------
    bool modified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    const QString &name() const { return m_name; }
    // Stored as given; the device's setter makes it single-line.
    void setName(const QString &name) { m_name = name; }

    ThirdPartyDevices::HardwareType hardwareType() const { return m_hardwareType; }

    // ---- Device settings ---------------------------------------------------
    const DeviceSettings &deviceSettings() const { return m_settings; }
    DataSource dataSource() const { return m_settings.dataSource; }
    const PixLiteType &pixelType() const { return m_settings.pixelType; }
    ColourType colourType() const { return m_settings.colourType; }
    quint16 frequency() const { return m_settings.frequency; }
    PixelResolution pixelResolution() const { return m_settings.pixelResolution; }
    bool expandedMode() const { return m_settings.expandedMode; }
    bool holdLast() const { return m_settings.holdLast; }
    // The format of the pixel outputs (flag byte 0).
    PixelFormat pixelFormat() const { return {m_settings.colourType, m_settings.pixelResolution, 0}; }

    DataSource setDataSource(DataSource value);
    PixLiteType setPixelType(const PixLiteType &value);
    ColourType setColourType(ColourType value);
    quint16 setFrequency(quint16 value);
    PixelResolution setPixelResolution(PixelResolution value);
    bool setExpandedMode(bool value);
    bool setHoldLast(bool value);
    // All seven at once; modified is set when any of them differs.
    DeviceSettings exchangeDeviceSettings(const DeviceSettings &value);

    // ---- Ports ---------------------------------------------------------------
    const std::vector<PortConfig> &ports() const { return m_ports; }
    int portCount() const { return int(m_ports.size()); }
    // The ports the editors and patch checks use: all of them in expanded
    // mode, the first half otherwise (the others stay in the record).
    int usedPortCount() const;
    // A copy of port `port`; the port defaults for an index out of range.
    PortConfig port(quint8 port) const;

    QString setPortDescription(quint8 port, const QString &value);
    quint16 setPixelCount(quint8 port, quint16 value);
    quint16 setStartUniverse(quint8 port, quint16 value);
    quint16 setStartChannel(quint8 port, quint16 value);
    quint16 setNullPixelCount(quint8 port, quint16 value);
    quint16 setZigZagCount(quint8 port, quint16 value);
    quint16 setGroupingCount(quint8 port, quint16 value);
    // Only the first kMaxColourOrderLength colours are kept.
    ColourOrder setPortColourOrder(quint8 port, const ColourOrder &value);
    // `value` is limited to 0.0 to 1.0 (NaN counts as 0.0) before it is compared.
    float setMaximumIntensity(quint8 port, float value);
    bool setReverse(quint8 port, bool value);
    // All ten fields at once, with the limits of the single setters.
    PortConfig exchangePort(quint8 port, const PortConfig &value);

    // ---- Aux port ------------------------------------------------------------
    const AuxPortConfig &auxPort() const { return m_auxPort; }
    AuxPortMode setAuxMode(AuxPortMode value);
    DataSource setAuxDataSource(DataSource value);
    quint16 setAuxUniverse(quint16 value);
    ColourType setAuxColourType(ColourType value);
    PixelResolution setAuxPixelResolution(PixelResolution value);
    // Only the first kMaxColourOrderLength colours are kept.
    ColourOrder setAuxColourOrder(const ColourOrder &value);
    bool setAuxHoldLast(bool value);
    AuxPortConfig exchangeAuxPort(const AuxPortConfig &value);

    // ---- Patch arithmetic ----------------------------------------------------
    // The universes and channels port `port` occupies with this pixel format:
    // p = ceil((pixelCount - nullPixelCount) / max(groupingCount, 1)) pixels
    // (single precision), n = p * channelsPerPixel channels, filling
    // usableChannels of each universe from the start universe's first
    // channel. Nothing for an index out of range and for a port that sends no
    // pixel (no pixels, or no more pixels than null pixels): such a port
    // occupies no universe. An end beyond universe 65535 is cut to 65535.
    std::optional<PortSpan> portSpan(quint8 port) const;
    // The used ports (see usedPortCount) whose span contains `universe`, by
    // ascending index; ports without a span are skipped.
    std::vector<quint8> portsUsingUniverse(quint16 universe) const;

    // ---- Stored form -----------------------------------------------------------
    // Replaces every setting with the stored one (the ports are resized to
    // the stored count and read over their defaults). Reads `modified` in
    // streams of version 768 and 769, leaves it and the name alone otherwise.
    // Throws std::runtime_error on short or damaged input: a port count above
    // kMaxPorts, a colour order above kMaxColourOrderLength.
    void load(InStream &stream);
    // The current form; never writes the name or the flag.
    void save(OutStream &stream) const;

    friend bool operator==(const DeviceConfig &, const DeviceConfig &) = default;

private:
    template <class T>
    T exchange(T &field, T value);
    PortConfig *portAt(quint8 port);

    bool m_modified = false;
    QString m_name;
    ThirdPartyDevices::HardwareType m_hardwareType = ThirdPartyDevices::HardwareType::INVALID;
    DeviceSettings m_settings;
    std::vector<PortConfig> m_ports;
    AuxPortConfig m_auxPort;
};

} // namespace Advatek
