#include "components/lx_engine/programming/TriggerData.h"

#include "components/lx_engine/programming/TriggerDaliTarget.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/util/DaliMacro.h"

#include <algorithm>

// Parameters by kind, as the current writer stores them after the head
// (Pn.bk: byte k of word n from the low end; Pn.lo / Pn.hi: its 16-bit
// halves; a whole word stored as int8 is read back zero-extended; RDKey: the
// source inside element 162; SerialString: the byte string inside element
// 164):
//
//   2-5        int32 P1 timeline, int32 P2 playback group, int32 P3 flag,
//              bool P4.b0 ignore loops
//   6          element 161 date and time mask
//   7, 8       int8 P1 event or phase, uint16 P2.lo offset in minutes
//   9, 21      RDKey, int8 P1.b0 input or button, int8 P2 state or event
//   10         RDKey, int8 P1.b0 input, P1.b1 lower, P1.b2 upper, int8 P2 mode
//   11         RDKey, int8 P1 format, SerialString
//   12         int8 P1 format, SerialString, int16 P2.lo bus
//   13         RDKey, int16 P1.lo channel, int8 P1.b2, int8 P1.b3, int8 P2,
//              int8 P3.b0 input port
//   14         RDKey, "vector" (6) of element 163 MIDI messages
//   15         RDKey, int8 P1.b0 band, int8 P1.b1 channel, bool P1.b2 peak,
//              int8 P1.b3 lower, int8 P2.b0 upper, int8 P3 mode
//   16         int32 P1 interface, int8 P2.b0 message kind, int16 P2.hi
//              send-to, then message kind 0 or 3: int8 P3.b0, int8 P3.b1;
//              1, 2 or 4: int8 P3.b0; others nothing
//   17         int32 P1 interface, int8 P2.b0 power state
//   18         int16 P1 interface, int16 P2.lo send-to, int8 P2.b2 error
//              mask, bool P2.b3
//   19, 20     RDKey
//   22         SerialString, int8 P1 event, RDKey
//   23, 24     SerialString, RDKey
//   25         SerialString, bool P1.b0 enters, RDKey
//   26         SerialString, QString keypad code, RDKey
//   27         int8 P1 unit, uint16 P2.lo, uint16 P2.hi, int8 P3 mode, RDKey
//   28         bool P1.b0 goes active, RDKey
//   30         int16 P1.lo indicator type, then 0x4000: int32 P2, P3, P4;
//              0x4001-0x4005: int32 P2, P3; other types nothing
//   31, 32     int32 P1 scene, int32 P2 playback group
//   33         the IO-module payload: int16 type, int32 instance, "map" (8)
//              of QString name to QVariant value
//   34         int8 P1 signal state
//   35, 36     bool P1.b0
//   37, 38     int32 P1 controller number
//   39-41      int32 P1 interface, uint32 P2, int8 P3.b0, int8 P3.b1, then
//              39: int16 P4.lo; 40: int16 P4.hi, P4.lo; 41: int16 P4.lo, P4.hi
//   others     nothing

namespace {

// Format versions at which the stored form changed.
constexpr quint16 kVersionKindInRecord = 100;
constexpr quint16 kVersionTestConditionsOn = 140;
constexpr quint16 kVersionIoModuleController = 142;
constexpr quint16 kVersionDaliWideSendTo = 444;   // int16 send-to, int8 interface
constexpr quint16 kVersionDaliBroadcastKept = 445;
constexpr quint16 kVersionControllerWord = 581;
constexpr quint16 kVersionTimelinePlaybackGroup = 603;
constexpr quint16 kVersionTouchSource = 618;
constexpr quint16 kVersionScenePlaybackGroup = 620;
constexpr quint16 kVersionScenePlaybackGroupGapFirst = 650; // 650-653 lack it
constexpr quint16 kVersionScenePlaybackGroupGapEnd = 654;
constexpr quint16 kVersionTemperatureSource = 621;
constexpr quint16 kVersionIgnoreLoops = 692;
constexpr quint16 kVersionDmxSource = 774;
constexpr quint16 kVersionDaliWideInterface = 778;
constexpr quint16 kVersionDmxInputPort = 780;

// The address that older DALI Ballast Errors triggers with a broadcast
// address byte (top two bits set) are given.
constexpr quint16 kLegacyBroadcastSendTo = 320;

constexpr quint16 kIndicatorPreset = 0x4000;
constexpr quint16 kIndicatorLast = 0x4005;

// Stream helpers for the narrow forms of the parameter words.
quint8 readByte(InStream &stream)
{
    quint8 value = 0;
    stream >> value;
    return value;
}

quint16 readHalf(InStream &stream)
{
    quint16 value = 0;
    stream >> value;
    return value;
}

qint32 readWord(InStream &stream)
{
    qint32 value = 0;
    stream >> value;
    return value;
}

bool readBool(InStream &stream)
{
    bool value = false;
    stream >> value;
    return value;
}

void readMidiMessages(InStream &stream, std::vector<MidiMessage> &messages)
{
    stream.beginElement(StreamCode::Vector);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Vector);
    messages.clear();
    messages.reserve(std::min(count, Archive::kReserveStep));
    for (quint32 i = 0; i < count; ++i) {
        MidiMessage message;
        stream.beginElement(MidiMessage::kTypeCode);
        message.read(stream);
        stream.endElement(MidiMessage::kTypeCode);
        messages.push_back(std::move(message));
    }
    stream.endElement(StreamCode::Vector);
}

void writeMidiMessages(OutStream &stream, const std::vector<MidiMessage> &messages)
{
    stream.beginElement(StreamCode::Vector, true);
    stream << quint32(messages.size());
    for (const MidiMessage &message : messages) {
        stream.beginElement(MidiMessage::kTypeCode, true);
        message.write(stream);
        stream.endElement(MidiMessage::kTypeCode);
    }
    stream.endElement(StreamCode::Vector);
}

bool isTimelineKind(qint32 kind)
{
    return kind >= TriggerData::TimelineStarted && kind <= TriggerData::TimelineReleased;
}

bool isSceneKind(qint32 kind)
{
    return kind == TriggerData::SceneStarted || kind == TriggerData::SceneReleased;
}

bool isDali2EventKind(qint32 kind)
{
    return kind >= TriggerData::DaliButtonEvent && kind <= TriggerData::DaliIlluminanceEvent;
}

} // namespace

// ---- Copies ------------------------------------------------------------------

TriggerData::TriggerData(const TriggerData &other)
    : m_controller(other.m_controller),
      m_testConditionsOn(other.m_testConditionsOn),
      m_dateTimeMask(other.m_dateTimeMask),
      m_dataString(other.m_dataString),
      m_keypadCode(other.m_keypadCode),
      m_midiMessages(other.m_midiMessages),
      m_source(other.m_source),
      m_words(other.m_words),
      m_type(other.m_type)
{
    if (other.m_ioModuleData)
        m_ioModuleData = std::make_shared<const IoMTriggerData>(*other.m_ioModuleData);
}

TriggerData &TriggerData::operator=(const TriggerData &other)
{
    if (this == &other)
        return *this;
    // A new payload rather than an assignment into the old one: whoever still
    // holds the old payload keeps an unchanged value.
    std::shared_ptr<const IoMTriggerData> payload;
    if (other.m_ioModuleData)
        payload = std::make_shared<const IoMTriggerData>(*other.m_ioModuleData);
    m_controller = other.m_controller;
    m_testConditionsOn = other.m_testConditionsOn;
    m_dateTimeMask = other.m_dateTimeMask;
    m_dataString = other.m_dataString;
    m_keypadCode = other.m_keypadCode;
    m_midiMessages = other.m_midiMessages;
    m_source = other.m_source;
    m_ioModuleData = std::move(payload);
    m_words = other.m_words;
    m_type = other.m_type;
    return *this;
}

TriggerData::~TriggerData() = default;

bool operator==(const TriggerData &a, const TriggerData &b)
{
    const bool payloadsEqual = (!a.m_ioModuleData && !b.m_ioModuleData)
                               || (a.m_ioModuleData && b.m_ioModuleData && *a.m_ioModuleData == *b.m_ioModuleData);
    return payloadsEqual && a.m_controller == b.m_controller && a.m_testConditionsOn == b.m_testConditionsOn
           && a.m_dateTimeMask == b.m_dateTimeMask && a.m_dataString == b.m_dataString
           && a.m_keypadCode == b.m_keypadCode && a.m_midiMessages == b.m_midiMessages && a.m_source == b.m_source
           && a.m_words == b.m_words && a.m_type == b.m_type;
}

// ---- Kind and payload ----------------------------------------------------------

void TriggerData::setType(qint32 kind)
{
    if (kind == m_type)
        return;
    if (m_type == IoModule)
        m_ioModuleData.reset();
    m_type = kind;
    if (kind == IoModule)
        m_ioModuleData = std::make_shared<const IoMTriggerData>();
}

void TriggerData::setIoModuleData(const IoMTriggerData &data)
{
    if (m_type == IoModule)
        m_ioModuleData = std::make_shared<const IoMTriggerData>(data);
}

// ---- Parameter words -------------------------------------------------------------

qint32 TriggerData::parameter(int index) const
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    return m_words[std::size_t(index)];
}

void TriggerData::setParameter(int index, qint32 value)
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    m_words[std::size_t(index)] = value;
}

quint8 TriggerData::parameterByte(int index, int byteIndex) const
{
    QB_ASSERT(byteIndex >= 0 && byteIndex < 4);
    return TriggerParameterWord::byte(parameter(index), byteIndex);
}

void TriggerData::setParameterByte(int index, int byteIndex, quint8 value)
{
    QB_ASSERT(index >= 0 && index < kParameterCount && byteIndex >= 0 && byteIndex < 4);
    TriggerParameterWord::setByte(m_words[std::size_t(index)], byteIndex, value);
}

quint16 TriggerData::parameterLow(int index) const
{
    return TriggerParameterWord::low(parameter(index));
}

quint16 TriggerData::parameterHigh(int index) const
{
    return TriggerParameterWord::high(parameter(index));
}

void TriggerData::setParameterLow(int index, quint16 value)
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    TriggerParameterWord::setLow(m_words[std::size_t(index)], value);
}

void TriggerData::setParameterHigh(int index, quint16 value)
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    TriggerParameterWord::setHigh(m_words[std::size_t(index)], value);
}

// ---- Kind-aware parameters ---------------------------------------------------------

qint32 TriggerData::playbackGroup() const
{
    return isTimelineKind(m_type) || isSceneKind(m_type) ? parameter(1) : -1;
}

void TriggerData::setPlaybackGroup(qint32 group)
{
    if (isTimelineKind(m_type) || isSceneKind(m_type))
        setParameter(1, group);
}

qint32 TriggerData::daliInterface() const
{
    switch (m_type) {
    case DaliInput:
    case DaliBusPower:
    case DaliButtonEvent:
    case DaliOccupancyEvent:
    case DaliIlluminanceEvent:
        return parameter(0);
    case DaliBallastErrors:
        // A 16-bit value: both spellings of "none" answer -1.
        return parameterLow(0) == 0xFFFF ? -1 : qint32(parameterLow(0));
    default:
        return -1;
    }
}

void TriggerData::setDaliInterface(qint32 interface)
{
    switch (m_type) {
    case DaliInput:
    case DaliBusPower:
    case DaliBallastErrors:
    case DaliButtonEvent:
    case DaliOccupancyEvent:
    case DaliIlluminanceEvent:
        setParameter(0, interface);
        break;
    default:
        break;
    }
}

quint16 TriggerData::daliSendTo() const
{
    if (m_type == DaliInput)
        return parameterHigh(1);
    if (m_type == DaliBallastErrors)
        return parameterLow(1);
    return 0xFFFF;
}

void TriggerData::setDaliSendTo(qint16 address)
{
    if (m_type == DaliInput)
        setParameterHigh(1, quint16(address));
    else if (m_type == DaliBallastErrors)
        setParameterLow(1, quint16(address));
}

qint32 TriggerData::ioModuleInstance() const
{
    // The payload is held while it is read.
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData;
    return payload ? payload->instanceNumber : -1;
}

void TriggerData::setIoModuleInstance(qint32 instance)
{
    if (!m_ioModuleData)
        return;
    IoMTriggerData changed = *m_ioModuleData;
    changed.instanceNumber = instance;
    m_ioModuleData = std::make_shared<const IoMTriggerData>(std::move(changed));
}

quint16 TriggerData::ioModuleTypeIndex() const
{
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData;
    return payload ? payload->typeNumber : quint16(0xFFFF);
}

TriggerData::Dali2EventSource TriggerData::dali2EventSource() const
{
    if (!isDali2EventKind(m_type))
        return {};
    return {quint32(parameter(1)), parameterByte(2, 0), parameterByte(2, 1)};
}

void TriggerData::setDali2EventSource(const Dali2EventSource &source)
{
    if (!isDali2EventKind(m_type))
        return;
    setParameter(1, qint32(source.word));
    setParameterByte(2, 0, source.first);
    setParameterByte(2, 1, source.second);
}

// ---- Stored form -----------------------------------------------------------------

void TriggerData::save(OutStream &stream) const
{
    stream << qint8(m_type) << m_controller << m_testConditionsOn;
    saveParameters(stream);
}

void TriggerData::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionKindInRecord) {
        qint8 kind = 0;
        stream >> kind;
        setType(kind);
    }
    stream >> m_controller;
    if (version >= kVersionTestConditionsOn)
        stream >> m_testConditionsOn;
    m_words = {};
    loadParameters(stream);
}

void TriggerData::saveParameters(OutStream &stream) const
{
    const auto byte = [this](int index, int byteIndex) { return parameterByte(index, byteIndex); };
    const auto word = [this](int index) { return parameter(index); };
    switch (m_type) {
    case TimelineStarted:
    case TimelineEnded:
    case TimelineFlag:
    case TimelineReleased:
        stream << word(0) << word(1) << word(2) << (byte(3, 0) != 0);
        break;
    case RealTime:
        Archive::writeValue(stream, m_dateTimeMask);
        break;
    case Astronomical:
    case Lunar:
        stream << byte(0, 0) << parameterLow(1);
        break;
    case DigitalInput:
    case ButtonEvent:
        m_source.write(stream);
        stream << byte(0, 0) << byte(1, 0);
        break;
    case AnalogInput:
        m_source.write(stream);
        stream << byte(0, 0) << byte(0, 1) << byte(0, 2) << byte(1, 0);
        break;
    case SerialInput:
        m_source.write(stream);
        stream << byte(0, 0);
        Archive::writeValue(stream, m_dataString);
        break;
    case EthernetInput:
        stream << byte(0, 0);
        Archive::writeValue(stream, m_dataString);
        stream << parameterLow(1);
        break;
    case DmxInput:
        m_source.write(stream);
        stream << parameterLow(0) << byte(0, 2) << byte(0, 3) << byte(1, 0) << byte(2, 0);
        break;
    case MidiInput:
        m_source.write(stream);
        writeMidiMessages(stream, m_midiMessages);
        break;
    case AudioInput:
        m_source.write(stream);
        stream << byte(0, 0) << byte(0, 1) << (byte(0, 2) != 0) << byte(0, 3) << byte(1, 0) << byte(2, 0);
        break;
    case DaliInput: {
        const quint8 messageKind = byte(1, 0);
        stream << word(0) << messageKind << parameterHigh(1);
        if (messageKind == 0 || messageKind == 3)
            stream << byte(2, 0) << byte(2, 1);
        else if (messageKind == 1 || messageKind == 2 || messageKind == 4)
            stream << byte(2, 0);
        break;
    }
    case DaliBusPower:
        stream << word(0) << byte(1, 0);
        break;
    case DaliBallastErrors:
        stream << parameterLow(0) << parameterLow(1) << byte(1, 2) << (byte(1, 3) != 0);
        break;
    case RemoteDeviceOnline:
    case RemoteDeviceOffline:
        m_source.write(stream);
        break;
    case TouchButtonEvent:
        Archive::writeValue(stream, m_dataString);
        stream << byte(0, 0);
        m_source.write(stream);
        break;
    case TouchSliderMove:
    case TouchColourChange:
        Archive::writeValue(stream, m_dataString);
        m_source.write(stream);
        break;
    case TouchPageChange:
        Archive::writeValue(stream, m_dataString);
        stream << (byte(0, 0) != 0);
        m_source.write(stream);
        break;
    case TouchKeypadCode:
        Archive::writeValue(stream, m_dataString);
        stream << m_keypadCode;
        m_source.write(stream);
        break;
    case Temperature:
        stream << byte(0, 0) << parameterLow(1) << parameterHigh(1) << byte(2, 0);
        m_source.write(stream);
        break;
    case TouchActivity:
        stream << (byte(0, 0) != 0);
        m_source.write(stream);
        break;
    case SylvaranIndicator: {
        const quint16 indicator = parameterLow(0);
        stream << indicator;
        if (indicator == kIndicatorPreset)
            stream << word(1) << word(2) << word(3);
        else if (indicator > kIndicatorPreset && indicator <= kIndicatorLast)
            stream << word(1) << word(2);
        break;
    }
    case SceneStarted:
    case SceneReleased:
        stream << word(0) << word(1);
        break;
    case IoModule:
        // The invariant gives kind 33 a payload; a fresh one stands in should
        // it ever be missing, so the stored form stays readable.
        (m_ioModuleData ? *m_ioModuleData : IoMTriggerData{}).save(stream);
        break;
    case LiveVideoSignal:
        stream << byte(0, 0);
        break;
    case DmxInputState:
    case RemoteSiteConnectionState:
        stream << (byte(0, 0) != 0);
        break;
    case ControllerOnline:
    case ControllerOffline:
        stream << word(0);
        break;
    case DaliButtonEvent:
    case DaliOccupancyEvent:
    case DaliIlluminanceEvent:
        stream << word(0) << quint32(word(1)) << byte(2, 0) << byte(2, 1);
        if (m_type == DaliButtonEvent)
            stream << parameterLow(3);
        else if (m_type == DaliOccupancyEvent)
            stream << parameterHigh(3) << parameterLow(3);
        else
            stream << parameterLow(3) << parameterHigh(3);
        break;
    default:
        break;
    }
}

void TriggerData::loadParameters(InStream &stream)
{
    const quint16 version = stream.version();
    const auto readByteInto = [&](int index, int byteIndex) { setParameterByte(index, byteIndex, readByte(stream)); };
    const auto readWordInto = [&](int index) { setParameter(index, readWord(stream)); };
    // A whole word stored as one byte, held zero-extended.
    const auto readByteWord = [&](int index) { setParameter(index, qint32(readByte(stream))); };
    const auto readBoolByte = [&](int index, int byteIndex) { setParameterByte(index, byteIndex, readBool(stream) ? 1 : 0); };

    switch (m_type) {
    case TimelineStarted:
    case TimelineEnded:
    case TimelineFlag:
    case TimelineReleased:
        readWordInto(0);
        setParameter(1, version >= kVersionTimelinePlaybackGroup ? readWord(stream) : -1);
        readWordInto(2);
        if (version >= kVersionIgnoreLoops)
            readBoolByte(3, 0);
        else
            setParameterByte(3, 0, 0);
        break;
    case RealTime:
        Archive::readValue(stream, m_dateTimeMask);
        break;
    case Astronomical:
    case Lunar:
        readByteWord(0);
        setParameterLow(1, readHalf(stream));
        break;
    case DigitalInput:
    case ButtonEvent:
        m_source.read(stream);
        readByteInto(0, 0);
        readByteWord(1);
        break;
    case AnalogInput:
        m_source.read(stream);
        readByteInto(0, 0);
        readByteInto(0, 1);
        readByteInto(0, 2);
        readByteWord(1);
        break;
    case SerialInput:
        m_source.read(stream);
        readByteWord(0);
        Archive::readValue(stream, m_dataString);
        break;
    case EthernetInput:
        readByteWord(0);
        Archive::readValue(stream, m_dataString);
        setParameterLow(1, readHalf(stream));
        break;
    case DmxInput:
        // Older DMX Input triggers read the controller's own input.
        if (version >= kVersionDmxSource)
            m_source.read(stream);
        else
            m_source = RDKey{kControllerInput, 0};
        setParameterLow(0, readHalf(stream));
        readByteInto(0, 2);
        readByteInto(0, 3);
        readByteWord(1);
        if (version >= kVersionDmxInputPort)
            readByteInto(2, 0);
        break;
    case MidiInput:
        m_source.read(stream);
        readMidiMessages(stream, m_midiMessages);
        break;
    case AudioInput:
        m_source.read(stream);
        readByteInto(0, 0);
        readByteInto(0, 1);
        readBoolByte(0, 2);
        readByteInto(0, 3);
        readByteInto(1, 0);
        readByteWord(2);
        break;
    case DaliInput: {
        m_controller = kInterfaceOwner;
        readWordInto(0);
        const quint8 messageKind = readByte(stream);
        setParameterByte(1, 0, messageKind);
        setParameterHigh(1, version >= kVersionDaliWideSendTo ? readHalf(stream) : quint16(readByte(stream)));
        if (messageKind == 0 || messageKind == 3) {
            readByteInto(2, 0);
            readByteInto(2, 1);
        } else if (messageKind == 1 || messageKind == 2 || messageKind == 4) {
            readByteInto(2, 0);
        }
        break;
    }
    case DaliBusPower:
        m_controller = kInterfaceOwner;
        readWordInto(0);
        readByteInto(1, 0);
        break;
    case DaliBallastErrors:
        m_controller = kInterfaceOwner;
        loadDaliBallastErrors(stream);
        break;
    case RemoteDeviceOnline:
    case RemoteDeviceOffline:
        m_source.read(stream);
        break;
    case TouchButtonEvent:
        Archive::readValue(stream, m_dataString);
        readByteWord(0);
        if (version >= kVersionTouchSource)
            m_source.read(stream);
        break;
    case TouchSliderMove:
    case TouchColourChange:
        Archive::readValue(stream, m_dataString);
        if (version >= kVersionTouchSource)
            m_source.read(stream);
        break;
    case TouchPageChange:
        Archive::readValue(stream, m_dataString);
        readBoolByte(0, 0);
        if (version >= kVersionTouchSource)
            m_source.read(stream);
        break;
    case TouchKeypadCode:
        Archive::readValue(stream, m_dataString);
        stream >> m_keypadCode;
        if (version >= kVersionTouchSource)
            m_source.read(stream);
        break;
    case Temperature:
        readByteWord(0);
        setParameterLow(1, readHalf(stream));
        setParameterHigh(1, readHalf(stream));
        readByteWord(2);
        if (version >= kVersionTemperatureSource)
            m_source.read(stream);
        break;
    case TouchActivity:
        readBoolByte(0, 0);
        if (version >= kVersionTouchSource)
            m_source.read(stream);
        break;
    case SylvaranIndicator: {
        const quint16 indicator = readHalf(stream);
        setParameterLow(0, indicator);
        if (indicator == kIndicatorPreset) {
            readWordInto(1);
            readWordInto(2);
            readWordInto(3);
        } else if (indicator > kIndicatorPreset && indicator <= kIndicatorLast) {
            readWordInto(1);
            readWordInto(2);
        }
        break;
    }
    case SceneStarted:
    case SceneReleased: {
        readWordInto(0);
        const bool hasGroup = (version >= kVersionScenePlaybackGroup && version < kVersionScenePlaybackGroupGapFirst)
                              || version >= kVersionScenePlaybackGroupGapEnd;
        setParameter(1, hasGroup ? readWord(stream) : -1);
        break;
    }
    case IoModule: {
        IoMTriggerData payload;
        payload.load(stream);
        m_ioModuleData = std::make_shared<const IoMTriggerData>(std::move(payload));
        if (version < kVersionIoModuleController)
            m_controller = kIoModuleNetworkPrimary;
        break;
    }
    case LiveVideoSignal:
        readByteWord(0);
        break;
    case DmxInputState:
    case RemoteSiteConnectionState:
        readBoolByte(0, 0);
        break;
    case ControllerOnline:
    case ControllerOffline:
        setParameter(0, version >= kVersionControllerWord ? readWord(stream) : qint32(readHalf(stream)));
        break;
    case DaliButtonEvent:
    case DaliOccupancyEvent:
    case DaliIlluminanceEvent:
    {
        readWordInto(0);
        quint32 eventSourceWord = 0;
        stream >> eventSourceWord;
        setParameter(1, qint32(eventSourceWord));
        readByteInto(2, 0);
        readByteInto(2, 1);
        if (m_type == DaliButtonEvent) {
            setParameterLow(3, readHalf(stream));
        } else if (m_type == DaliOccupancyEvent) {
            setParameterHigh(3, readHalf(stream));
            setParameterLow(3, readHalf(stream));
        } else {
            setParameterLow(3, readHalf(stream));
            setParameterHigh(3, readHalf(stream));
        }
        break;
    }
    default:
        // Startup, Soft, Sylvaran Input, RDM Poll Finished and any kind
        // outside the list carry nothing.
        break;
    }
}

void TriggerData::loadDaliBallastErrors(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionDaliWideInterface) {
        setParameter(0, qint32(readHalf(stream)));
        setParameterLow(1, readHalf(stream));
    } else if (version >= kVersionDaliWideSendTo) {
        const quint8 interface = readByte(stream);
        setParameter(0, interface == 0xFF ? 0xFFFF : qint32(interface));
        setParameterLow(1, readHalf(stream));
    } else {
        // The DALI target of older streams: a 16-bit interface and an 8-bit
        // address in one of the legacy encodings.
        std::array<qint32, 4> targetWords{};
        TriggerDaliTarget::read(stream, targetWords.data());
        const DaliMacro target = TriggerDaliTarget::fromWords(targetWords.data());
        const quint16 interface = target.interfaceId();
        setParameter(0, interface == DaliMacro::kNoInterface ? -1 : qint32(interface));
        setParameterLow(1, target.address());
    }
    if (version < kVersionDaliBroadcastKept && (parameterByte(1, 0) & 0xC0) == 0xC0)
        setParameterLow(1, kLegacyBroadcastSendTo);
    setParameterByte(1, 2, readByte(stream));
    setParameterByte(1, 3, readBool(stream) ? 1 : 0);
}
