#include "components/lx_engine/output/RemoteDevice.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{RemoteDevice::kTypeCode, "RemoteDevice",
                                               &Archive::factoryOf<RemoteDevice>};

// Format versions at which the stored form changed.
constexpr quint16 kVersionCheckStateAtStartup = 93;
constexpr quint16 kVersionHeldTiming = 104;
constexpr quint16 kVersionIndividually = 126;
constexpr quint16 kVersionSerialMap = 138;
constexpr quint16 kVersionNodeProtocol = 269;
constexpr quint16 kVersionName = 300;
constexpr quint16 kVersionHoldLastLook = 394;
constexpr quint16 kVersionSingleByteOutputs = 751; // older outputs carry two more bytes each
constexpr quint16 kVersionPortMode = 779;

constexpr quint8 kOutputCode = 103;
constexpr quint8 kAudioModeAudio = 1;
constexpr quint8 kAudioModeTimecode = 2;

// The three byte-reversed fields: the stored u32 is the in-memory big-endian
// word read as a native number.
quint32 reversed(quint32 value)
{
    return qbswap(value);
}

quint32 readReversed(InStream &stream)
{
    quint32 stored = 0;
    stream >> stored;
    return reversed(stored);
}

qint32 readObjectNumber(InStream &stream)
{
    quint32 stored = 0;
    stream >> stored;
    return qint32(stored);
}

bool validIndex(int index, int count)
{
    return index >= 0 && index < count;
}
} // namespace

RemoteDevice::RemoteDevice(RDKey key) : m_key(key), m_settings(defaultSettings(key.type))
{
}

RemoteDevice::Settings RemoteDevice::defaultSettings(int type)
{
    switch (type) {
    case 101:
    case 102:
    case 103:
    case 119:
        return RemoteIo{};
    case 104:
    case 107:
        return Buttons{};
    case 105:
        return AudioInput{};
    case 106:
    case 115:
        return DaliGateway{};
    case 109:
    case 110:
    case 114:
        return DmxNode{};
    case 111:
    case 112:
    case 113:
        return TouchPanel{};
    case 116:
    case 117:
    case 118:
        return TouchStation{};
    default:
        return std::monostate{};
    }
}

void RemoteDevice::setTouchType(quint8 type)
{
    if (isTouchDeviceType(m_key.type) && isTouchDeviceType(type))
        m_key.type = type;
}

void RemoteDevice::setName(const QString &name)
{
    m_name = singleLineName(name);
}

// ---- Serial numbers ------------------------------------------------------------

QString RemoteDevice::serialNumber(quint32 replication) const
{
    const auto it = m_serialNumbers.find(replication);
    return it == m_serialNumbers.end() ? QString() : it->second;
}

void RemoteDevice::setSerialNumber(const QString &serial, quint32 replication)
{
    m_serialNumbers[replication] = serial;
}

void RemoteDevice::removeSerialNumber(quint32 replication)
{
    if (replication == 0)
        m_serialNumbers[0] = QString();
    else
        m_serialNumbers.erase(replication);
}

void RemoteDevice::clearSerialNumbers()
{
    m_serialNumbers.clear();
    m_serialNumbers[0] = QString();
}

NodeKey RemoteDevice::nodeKey(quint32 replication) const
{
    return NodeKey(m_key.type, serialNumber(replication));
}

std::vector<NodeKey> RemoteDevice::nodeKeys() const
{
    std::vector<NodeKey> keys;
    keys.reserve(m_serialNumbers.size());
    for (const auto &[replication, serial] : m_serialNumbers)
        keys.emplace_back(m_key.type, serial);
    return keys;
}

// ---- Type predicates -------------------------------------------------------------

bool RemoteDevice::isTouchDevice() const
{
    return (m_key.type >= 111 && m_key.type <= 113) || isTouchDeviceType(m_key.type);
}

bool RemoteDevice::isDmxNode() const
{
    return m_key.type == 109 || m_key.type == 110 || m_key.type == 114;
}

QSize RemoteDevice::screenSize() const
{
    return touchScreenSize(m_key.type);
}

// ---- Guarded accessors -----------------------------------------------------------
//
// One getter and one setter per field; a device whose type lacks the group
// answers the group's "absent" value and ignores the setter.

#define REMOTE_DEVICE_FIELD(Group, Type, getter, setter, field, absent)                                                  \
    Type RemoteDevice::getter() const                                                                                \
    {                                                                                                                \
        const Group *g = group<Group>();                                                                             \
        return g ? g->field : Type(absent);                                                                          \
    }                                                                                                                \
    void RemoteDevice::setter(Type value)                                                                            \
    {                                                                                                                \
        if (Group *g = group<Group>())                                                                               \
            g->field = value;                                                                                        \
    }

REMOTE_DEVICE_FIELD(RemoteIo, quint8, serialMode, setSerialMode, serialMode, 0)
REMOTE_DEVICE_FIELD(RemoteIo, quint8, dataBits, setDataBits, dataBits, 0)
REMOTE_DEVICE_FIELD(RemoteIo, quint8, stopBits, setStopBits, stopBits, 0)
REMOTE_DEVICE_FIELD(RemoteIo, quint8, parity, setParity, parity, 0)
REMOTE_DEVICE_FIELD(RemoteIo, quint32, baudRate, setBaudRate, baudRate, 0)
REMOTE_DEVICE_FIELD(RemoteIo, bool, checkStateAtStartup, setCheckStateAtStartup, checkStateAtStartup, false)
REMOTE_DEVICE_FIELD(RemoteIo, bool, dropStateOnLoss, setDropStateOnLoss, dropStateOnLoss, false)
REMOTE_DEVICE_FIELD(RemoteIo, bool, inputsIndividually, setInputsIndividually, inputsIndividually, false)
REMOTE_DEVICE_FIELD(RemoteIo, bool, outputsIndividually, setOutputsIndividually, outputsIndividually, false)
REMOTE_DEVICE_FIELD(Buttons, quint8, backgroundIntensity, setBackgroundIntensity, backgroundIntensity, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, mode, setMode, mode, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, bandsOrChannel, setBandsOrChannel, bandsOrChannel, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, gain, setGain, gain, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, peakDecay, setPeakDecay, peakDecay, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, initiallyEnabled, setInitiallyEnabled, initiallyEnabled, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, midiTimecodeBus, setMidiTimecodeBus, midiTimecodeBus, 0)
REMOTE_DEVICE_FIELD(AudioInput, quint8, bus, setBus, bus, 0)
REMOTE_DEVICE_FIELD(DmxNode, quint8, protocol, setProtocol, protocol, 0)
REMOTE_DEVICE_FIELD(DmxNode, quint8, sdiDeviceType, setSdiDeviceType, sdiDeviceType, 0)
REMOTE_DEVICE_FIELD(DmxNode, quint8, holdLastLook, setHoldLastLook, holdLastLook, 0)
REMOTE_DEVICE_FIELD(DmxNode, bool, portsIndividually, setPortsIndividually, portsIndividually, false)
REMOTE_DEVICE_FIELD(TouchPanel, qint32, panelObject, setPanelObject, panelObject, kNone)
REMOTE_DEVICE_FIELD(TouchStation, qint32, interfaceConfiguration, setInterfaceConfiguration, interfaceConfiguration, kNone)
REMOTE_DEVICE_FIELD(TouchStation, quint8, brightness, setBrightness, brightness, 0)
REMOTE_DEVICE_FIELD(TouchStation, quint8, inactiveBrightness, setInactiveBrightness, inactiveBrightness, 0)
REMOTE_DEVICE_FIELD(TouchStation, quint32, inactiveTimeout, setInactiveTimeout, inactiveTimeout, 0)
REMOTE_DEVICE_FIELD(TouchStation, quint32, offTimeout, setOffTimeout, offTimeout, 0)
REMOTE_DEVICE_FIELD(TouchStation, bool, autoBrightness, setAutoBrightness, autoBrightness, false)
REMOTE_DEVICE_FIELD(TouchStation, bool, wakeOnProximity, setWakeOnProximity, wakeOnProximity, false)

#undef REMOTE_DEVICE_FIELD

quint16 RemoteDevice::heldTimeout() const
{
    if (const RemoteIo *io = group<RemoteIo>())
        return io->heldTimeout;
    if (const Buttons *buttons = group<Buttons>())
        return buttons->heldTimeout;
    return 0;
}

void RemoteDevice::setHeldTimeout(quint16 value)
{
    if (RemoteIo *io = group<RemoteIo>())
        io->heldTimeout = value;
    else if (Buttons *buttons = group<Buttons>())
        buttons->heldTimeout = value;
}

quint16 RemoteDevice::repeatInterval() const
{
    if (const RemoteIo *io = group<RemoteIo>())
        return io->repeatInterval;
    if (const Buttons *buttons = group<Buttons>())
        return buttons->repeatInterval;
    return 0;
}

void RemoteDevice::setRepeatInterval(quint16 value)
{
    if (RemoteIo *io = group<RemoteIo>())
        io->repeatInterval = value;
    else if (Buttons *buttons = group<Buttons>())
        buttons->repeatInterval = value;
}

quint8 RemoteDevice::ioType(int index) const
{
    const RemoteIo *io = group<RemoteIo>();
    if (!io || index < 0)
        return 0;
    const int inputs = deviceInputCount(m_key.type);
    if (index < inputs)
        return io->inputs[std::size_t(index)].ioType;
    if (index - inputs < deviceDigitalOutputCount(m_key.type))
        return io->outputs[std::size_t(index - inputs)];
    return 0;
}

void RemoteDevice::setIoType(int index, quint8 value)
{
    RemoteIo *io = group<RemoteIo>();
    if (!io || index < 0)
        return;
    const int inputs = deviceInputCount(m_key.type);
    if (index < inputs)
        io->inputs[std::size_t(index)].ioType = value;
    else if (index - inputs < deviceDigitalOutputCount(m_key.type))
        io->outputs[std::size_t(index - inputs)] = value;
}

quint8 RemoteDevice::lowThreshold(int input) const
{
    const RemoteIo *io = group<RemoteIo>();
    return io && validIndex(input, deviceInputCount(m_key.type)) ? io->inputs[std::size_t(input)].lowThreshold : 0;
}

void RemoteDevice::setLowThreshold(int input, quint8 value)
{
    RemoteIo *io = group<RemoteIo>();
    if (io && validIndex(input, deviceInputCount(m_key.type)))
        io->inputs[std::size_t(input)].lowThreshold = value;
}

quint8 RemoteDevice::highThreshold(int input) const
{
    const RemoteIo *io = group<RemoteIo>();
    return io && validIndex(input, deviceInputCount(m_key.type)) ? io->inputs[std::size_t(input)].highThreshold : 0;
}

void RemoteDevice::setHighThreshold(int input, quint8 value)
{
    RemoteIo *io = group<RemoteIo>();
    if (io && validIndex(input, deviceInputCount(m_key.type)))
        io->inputs[std::size_t(input)].highThreshold = value;
}

bool RemoteDevice::isInput(int index) const
{
    switch (m_key.type) {
    case 101:
    case 119:
        return validIndex(index, 8);
    case 102:
        return validIndex(index, 4);
    default:
        return false;
    }
}

quint8 RemoteDevice::buttonEffect(int button) const
{
    const Buttons *buttons = group<Buttons>();
    return buttons && validIndex(button, buttonCount(m_key.type)) ? buttons->buttons[std::size_t(button)].effect : 0;
}

void RemoteDevice::setButtonEffect(int button, quint8 value)
{
    Buttons *buttons = group<Buttons>();
    if (buttons && validIndex(button, buttonCount(m_key.type)))
        buttons->buttons[std::size_t(button)].effect = value;
}

quint8 RemoteDevice::buttonIntensity(int button) const
{
    const Buttons *buttons = group<Buttons>();
    return buttons && validIndex(button, buttonCount(m_key.type)) ? buttons->buttons[std::size_t(button)].intensity
                                                                  : 0;
}

void RemoteDevice::setButtonIntensity(int button, quint8 value)
{
    Buttons *buttons = group<Buttons>();
    if (buttons && validIndex(button, buttonCount(m_key.type)))
        buttons->buttons[std::size_t(button)].intensity = value;
}

qint32 RemoteDevice::daliInterface(int index) const
{
    const DaliGateway *dali = group<DaliGateway>();
    return dali && validIndex(index, deviceDaliPortCount(m_key.type)) ? dali->daliInterfaces[std::size_t(index)]
                                                                      : kNone;
}

void RemoteDevice::setDaliInterface(int index, qint32 interfaceNumber)
{
    DaliGateway *dali = group<DaliGateway>();
    if (dali && validIndex(index, deviceDaliPortCount(m_key.type)))
        dali->daliInterfaces[std::size_t(index)] = interfaceNumber;
}

bool RemoteDevice::usesDaliInterface(qint32 interfaceNumber) const
{
    const DaliGateway *dali = group<DaliGateway>();
    if (!dali)
        return false;
    const auto begin = dali->daliInterfaces.begin();
    const auto end = begin + deviceDaliPortCount(m_key.type);
    return std::find(begin, end, interfaceNumber) != end;
}

bool RemoteDevice::portMode(int port) const
{
    const DmxNode *node = group<DmxNode>();
    if (!node || !validIndex(port, deviceDmxPortCount(m_key.type)))
        return false;
    const int bit = node->portsIndividually ? port : 0;
    return (node->portMode >> bit) & 1u;
}

void RemoteDevice::setPortMode(int port, bool on)
{
    DmxNode *node = group<DmxNode>();
    if (!node || !validIndex(port, deviceDmxPortCount(m_key.type)))
        return;
    const quint32 bit = 1u << port;
    node->portMode = on ? (node->portMode | bit) : (node->portMode & ~bit);
}

bool RemoteDevice::hasInterfaceConfiguration() const
{
    const TouchStation *station = group<TouchStation>();
    return station && station->interfaceConfiguration != kNone;
}

// ---- Stored form -------------------------------------------------------------------

void RemoteDevice::load(InStream &stream)
{
    const quint16 version = stream.version();
    RDKey key;
    key.read(stream);
    m_key = key;
    m_settings = defaultSettings(m_key.type);

    m_name.clear();
    if (version >= kVersionName)
        stream >> m_name;
    m_controller = readObjectNumber(stream);

    if (version >= kVersionSerialMap) {
        Archive::readValue(stream, m_serialNumbers);
    } else {
        QString serial;
        stream >> serial;
        m_serialNumbers.clear();
        m_serialNumbers[0] = serial;
    }
    m_serialNumbers.try_emplace(0);

    if (RemoteIo *io = group<RemoteIo>()) {
        loadRemoteIo(stream, *io);
    } else if (Buttons *buttons = group<Buttons>()) {
        stream >> buttons->backgroundIntensity >> buttons->heldTimeout >> buttons->repeatInterval;
        const int count = buttonCount(m_key.type);
        for (int i = 0; i < count; ++i)
            stream >> buttons->buttons[std::size_t(i)].effect >> buttons->buttons[std::size_t(i)].intensity;
    } else if (AudioInput *audio = group<AudioInput>()) {
        loadAudioInput(stream, *audio);
    } else if (DaliGateway *dali = group<DaliGateway>()) {
        const int count = deviceDaliPortCount(m_key.type);
        for (int i = 0; i < count; ++i)
            dali->daliInterfaces[std::size_t(i)] = readObjectNumber(stream);
    } else if (TouchPanel *panel = group<TouchPanel>()) {
        panel->panelObject = readObjectNumber(stream);
    } else if (DmxNode *node = group<DmxNode>()) {
        if (version >= kVersionNodeProtocol)
            stream >> node->protocol >> node->sdiDeviceType;
        if (version >= kVersionHoldLastLook)
            stream >> node->holdLastLook;
        if (version >= kVersionPortMode) {
            stream >> node->portsIndividually;
            node->portMode = readReversed(stream);
        }
    } else if (TouchStation *station = group<TouchStation>()) {
        station->interfaceConfiguration = qint32(readReversed(stream));
        quint8 autoBrightness = 0;
        quint8 wakeOnProximity = 0;
        stream >> station->brightness >> station->inactiveBrightness >> station->inactiveTimeout
            >> station->offTimeout >> autoBrightness >> wakeOnProximity;
        station->autoBrightness = autoBrightness != 0;
        station->wakeOnProximity = wakeOnProximity != 0;
    }
}

void RemoteDevice::loadRemoteIo(InStream &stream, RemoteIo &io)
{
    const quint16 version = stream.version();
    const bool outputsOnly = m_key.type == kOutputCode;
    stream >> io.serialMode;
    io.baudRate = readReversed(stream);
    stream >> io.dataBits >> io.stopBits >> io.parity;
    const int inputs = deviceInputCount(m_key.type);
    for (int i = 0; i < inputs; ++i) {
        Input &input = io.inputs[std::size_t(i)];
        stream >> input.ioType >> input.lowThreshold >> input.highThreshold;
    }
    const int outputs = deviceDigitalOutputCount(m_key.type);
    for (int i = 0; i < outputs; ++i) {
        stream >> io.outputs[std::size_t(i)];
        if (version < kVersionSingleByteOutputs) {
            quint8 retired = 0;
            stream >> retired >> retired;
        }
    }
    // An output unit has no inputs to time or check: those fields are never
    // stored for it and load as zero and false.
    io.heldTimeout = 0;
    io.repeatInterval = 0;
    if (!outputsOnly && version >= kVersionHeldTiming)
        stream >> io.heldTimeout >> io.repeatInterval;
    io.checkStateAtStartup = !outputsOnly;
    if (!outputsOnly && version >= kVersionCheckStateAtStartup)
        stream >> io.checkStateAtStartup;
    stream >> io.dropStateOnLoss;
    io.inputsIndividually = true;
    io.outputsIndividually = true;
    if (version >= kVersionIndividually)
        stream >> io.inputsIndividually >> io.outputsIndividually;
}

void RemoteDevice::loadAudioInput(InStream &stream, AudioInput &audio)
{
    stream >> audio.mode;
    if (audio.mode == kAudioModeAudio)
        stream >> audio.bus >> audio.bandsOrChannel >> audio.gain >> audio.peakDecay >> audio.initiallyEnabled;
    else if (audio.mode == kAudioModeTimecode)
        stream >> audio.bandsOrChannel >> audio.bus;
    stream >> audio.midiTimecodeBus;
}

void RemoteDevice::save(OutStream &stream) const
{
    m_key.write(stream);
    stream << m_name << quint32(m_controller);
    Archive::writeValue(stream, m_serialNumbers);

    if (const RemoteIo *io = group<RemoteIo>()) {
        saveRemoteIo(stream, *io);
    } else if (const Buttons *buttons = group<Buttons>()) {
        stream << buttons->backgroundIntensity << buttons->heldTimeout << buttons->repeatInterval;
        const int count = buttonCount(m_key.type);
        for (int i = 0; i < count; ++i)
            stream << buttons->buttons[std::size_t(i)].effect << buttons->buttons[std::size_t(i)].intensity;
    } else if (const AudioInput *audio = group<AudioInput>()) {
        saveAudioInput(stream, *audio);
    } else if (const DaliGateway *dali = group<DaliGateway>()) {
        const int count = deviceDaliPortCount(m_key.type);
        for (int i = 0; i < count; ++i)
            stream << quint32(dali->daliInterfaces[std::size_t(i)]);
    } else if (const TouchPanel *panel = group<TouchPanel>()) {
        stream << quint32(panel->panelObject);
    } else if (const DmxNode *node = group<DmxNode>()) {
        stream << node->protocol << node->sdiDeviceType << node->holdLastLook << node->portsIndividually
               << reversed(node->portMode);
    } else if (const TouchStation *station = group<TouchStation>()) {
        stream << reversed(quint32(station->interfaceConfiguration)) << station->brightness
               << station->inactiveBrightness << station->inactiveTimeout << station->offTimeout
               << quint8(station->autoBrightness) << quint8(station->wakeOnProximity);
    }
}

void RemoteDevice::saveRemoteIo(OutStream &stream, const RemoteIo &io) const
{
    stream << io.serialMode << reversed(io.baudRate) << io.dataBits << io.stopBits << io.parity;
    const int inputs = deviceInputCount(m_key.type);
    for (int i = 0; i < inputs; ++i) {
        const Input &input = io.inputs[std::size_t(i)];
        stream << input.ioType << input.lowThreshold << input.highThreshold;
    }
    const int outputs = deviceDigitalOutputCount(m_key.type);
    for (int i = 0; i < outputs; ++i)
        stream << io.outputs[std::size_t(i)];
    if (m_key.type != kOutputCode)
        stream << io.heldTimeout << io.repeatInterval << io.checkStateAtStartup;
    stream << io.dropStateOnLoss << io.inputsIndividually << io.outputsIndividually;
}

void RemoteDevice::saveAudioInput(OutStream &stream, const AudioInput &audio)
{
    stream << audio.mode;
    if (audio.mode == kAudioModeAudio)
        stream << audio.bus << audio.bandsOrChannel << audio.gain << audio.peakDecay << audio.initiallyEnabled;
    else if (audio.mode == kAudioModeTimecode)
        stream << audio.bandsOrChannel << audio.bus;
    stream << audio.midiTimecodeBus;
}

int RemoteDevice::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RemoteDevice::clone() const
{
    auto copy = std::make_unique<RemoteDevice>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
