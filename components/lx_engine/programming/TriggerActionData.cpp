#include "components/lx_engine/programming/TriggerActionData.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/TriggerDaliTarget.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <iterator>

using namespace TriggerParameterWord;

namespace {

// Parameter word indices.
enum : std::size_t { P1 = 0, P2, P3, P4, P5, P6, P7, P8, P9, P10 };

// Format versions at which stored forms changed.
constexpr quint16 kReleaseFilterVersion = 9;          // Release All filter, Set RGB P5.b3/P7.lo
constexpr quint16 kReleaseGroupVersion = 11;          // Release All group
constexpr quint16 kRgbCrossfadePathVersion = 16;      // Set RGB P4.hi
constexpr quint16 kEthernetTextVersion = 20;          // Output Ethernet address text
constexpr quint16 kTouchValueExecuteVersion = 52;     // Set Touch Control Value P3.b2
constexpr quint16 kSceneControllerVersion = 61;       // scene kinds keep their controller
constexpr quint16 kTransitionDroppedFirst = 65;       // Transition Target: two dropped words ...
constexpr quint16 kTransitionDroppedLast = 99;        // ... up to here
constexpr quint16 kTransitionPathVersion = 71;        // Transition Target P6
constexpr quint16 kContentTargetVersion = 85;         // content-target kinds lose the old reference
constexpr quint16 kRgbDelayVersion = 100;             // Set RGB P6.b3 and P9.lo
constexpr quint16 kRemapReleaseFilterVersion = 131;   // Release All filter bits 0 and 1
constexpr quint16 kIoModuleControllerVersion = 142;   // IO Module keeps its controller
constexpr quint16 kTouchPageTransitionVersion = 150;  // Set Touch Page P2
constexpr quint16 kDigitalVariablesVersion = 157;     // Output Digital variables
constexpr quint16 kRgbTargetVersion = 188;            // Set RGB P1
constexpr quint16 kLevelDroppedFirst = 197;           // intensity kinds: two dropped words ...
constexpr quint16 kLevelDroppedLast = 262;            // ... up to here
constexpr quint16 kDaliColourVersion = 252;           // DALI P5.hi to P7.hi
constexpr quint16 kDaliColourTypeVersion = 253;       // DALI P9.b0
constexpr quint16 kDigitalStateVersion = 256;         // Output Digital state as int8
constexpr quint16 kDaliFadeVariableVersion = 258;     // DALI P9.hi
constexpr quint16 kLastShortReleaseVersion = 460;     // Start Timeline/Scene without release settings
constexpr quint16 kScriptTextVersion = 526;           // Run Script quick script
constexpr quint16 kEnqueueNumberVersion = 533;        // Enqueue Trigger by trigger number
constexpr quint16 kTimelinePositionModeVersion = 585; // Set Timeline Position mode
constexpr quint16 kTouchDeviceVersion = 618;          // touch kinds name their device
constexpr quint16 kDaliXyVersion = 659;               // DALI P8
constexpr quint16 kEnqueueOptionsVersion = 693;       // Enqueue Trigger append options
constexpr quint16 kPassThroughUniverseVersion = 703;  // eDMX pass-through universe as int32
constexpr quint16 kLastLatin1LogVersion = 753;        // Log Message text was Latin-1
constexpr quint16 kLastLatin1NotificationVersion = 754;

constexpr quint16 kOldestTouchPageNameVersion = 4;    // up to here a page name, dropped
constexpr quint16 kTouchPageReferenceLast = 58;       // page references 5 to 58 ...
constexpr quint16 kTouchPageReferenceAgainFirst = 62; // ... and 62 to 63
constexpr quint16 kTouchPageReferenceAgainLast = 63;

// Controller selectors the loaders force on older kinds.
constexpr qint32 kAnyController = -2;
constexpr qint32 kDaliController = -5;
constexpr qint32 kIoModuleController = -7;

// Release settings older Start Timeline and Start Scene actions get.
constexpr qint32 kDefaultReleaseTime = 200;
constexpr quint8 kDefaultTimelineFilter = 17;
constexpr quint8 kDefaultSceneFilter = 18;

// Retired kind 48 loads as a Transition Target with this P2.b0.
constexpr quint8 kRetiredTransitionMode = 253;

template <class T>
T take(InStream &stream)
{
    T value{};
    stream >> value;
    return value;
}

quint8 takeByte(InStream &stream)
{
    return take<quint8>(stream);
}

quint16 takeWord(InStream &stream)
{
    return take<quint16>(stream);
}

quint8 takeFlag(InStream &stream)
{
    return take<bool>(stream) ? 1 : 0;
}

void writeFlag(OutStream &stream, quint8 value)
{
    stream << (value != 0);
}

void readTarget(InStream &stream, RDKey &key)
{
    key.read(stream);
}

void readText(InStream &stream, SerialString &text)
{
    stream.beginElement(SerialString::kRecordTag);
    text.load(stream);
    stream.endElement(SerialString::kRecordTag);
}

void writeText(OutStream &stream, const SerialString &text)
{
    stream.beginElement(SerialString::kRecordTag, true);
    text.save(stream);
    stream.endElement(SerialString::kRecordTag);
}

// Records an older reference the load fix-ups resolve, under the number of
// the action being read; nothing for a load without a legacy record.
template <class Map, class Value>
void recordLegacyReference(InStream &stream, Map LegacyStreamedData::*member, Value reference)
{
    if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
        (legacy->*member).insert_or_assign(LegacyStreamedData::loadingObjectNumber(stream), reference);
}

qint32 positionMarker(quint8 mode, qint32 value)
{
    switch (mode) {
    case 0:
        return TriggerActionData::kAbsolutePositionMarker;
    case 1:
        return TriggerActionData::kRelativePositionMarker;
    case 2:
        return TriggerActionData::kFlagMarker;
    default:
        return value;
    }
}

} // namespace

bool operator==(const TriggerActionData::TimelinePosition &a, const TriggerActionData::TimelinePosition &b)
{
    if (a.mode != b.mode)
        return false;
    const bool aVariable = a.variable != TriggerActionData::kNoVariable;
    const bool bVariable = b.variable != TriggerActionData::kNoVariable;
    if (aVariable || bVariable)
        return a.variable == b.variable;
    return a.mode > 2 || a.value == b.value;
}

bool TriggerActionData::DaliXyColour::isUnset() const
{
    for (const quint16 value : values) {
        if (value != 0xFFFF)
            return false;
    }
    return true;
}

qint32 TriggerActionData::parameter(int index) const
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    return m_parameters[std::size_t(index)];
}

void TriggerActionData::setParameter(int index, qint32 value)
{
    QB_ASSERT(index >= 0 && index < kParameterCount);
    m_parameters[std::size_t(index)] = value;
}

void TriggerActionData::setType(qint32 type)
{
    if (type == m_type)
        return;
    if (m_type == kIoModule)
        m_ioModuleData.reset();
    m_type = type;
    if (m_type == kIoModule)
        m_ioModuleData = std::make_shared<IoMTriggerData>();
}

void TriggerActionData::setIoModuleData(const IoMTriggerData &data)
{
    if (m_ioModuleData)
        m_ioModuleData = std::make_shared<IoMTriggerData>(data);
}

qint32 TriggerActionData::ioModuleInstance() const
{
    return m_ioModuleData ? m_ioModuleData->instanceNumber : -1;
}

quint16 TriggerActionData::ioModuleType() const
{
    return m_ioModuleData ? m_ioModuleData->typeNumber : IoMTriggerData::kNoType;
}

void TriggerActionData::setIoModuleInstance(qint32 instance)
{
    if (m_ioModuleData)
        m_ioModuleData->instanceNumber = instance;
}

qint32 TriggerActionData::daliInterface() const
{
    if (m_type == kSetDaliFeedbackState)
        return m_parameters[P1];
    if (isDaliOutputKind(m_type)) {
        const quint16 interface = low(m_parameters[P1]);
        return interface == DaliMacro::kNoInterface ? -1 : qint32(interface);
    }
    return -1;
}

void TriggerActionData::setDaliInterface(qint32 interface)
{
    if (m_type == kSetDaliFeedbackState)
        m_parameters[P1] = interface;
    else if (isDaliOutputKind(m_type))
        setLow(m_parameters[P1], quint16(interface));
}

std::optional<quint16> TriggerActionData::deviceNumberVariable() const
{
    switch (m_type) {
    case kOutputDigital:
    case kSetButtonLed:
    case kSetTouchControlCaption:
        return low(m_parameters[P1]);
    case kSetTouchControlValue:
        return low(m_parameters[P4]);
    case kSetTouchControlState:
    case kDisableTouchDevice:
    case kLockTouchDevice:
    case kSetTouchButtonPressed:
    case kDisableStation:
        return high(m_parameters[P1]);
    case kSetTouchPage:
        return low(m_parameters[P3]);
    case kSetScreenBrightness:
        return low(m_parameters[P2]);
    default:
        return std::nullopt;
    }
}

TriggerActionData::ReleaseSettings TriggerActionData::releaseSettings() const
{
    const std::size_t first = (m_type == kStartTimeline || m_type == kStartScene) ? P3 : P1;
    ReleaseSettings settings;
    settings.time = m_parameters[first];
    settings.filter = byte(m_parameters[first + 1], 0);
    settings.group = m_parameters[first + 2];
    settings.releaseOthers = byte(m_parameters[first + 3], 0) != 0;
    return settings;
}

TriggerActionData::TimelinePosition TriggerActionData::timelinePosition() const
{
    return TimelinePosition{byte(m_parameters[P3], 0), high(m_parameters[P3]), m_parameters[P4]};
}

qint32 TriggerActionData::absolutePosition() const
{
    const TimelinePosition position = timelinePosition();
    return position.mode == 0 && position.variable == kNoVariable ? position.value : kAbsolutePositionMarker;
}

qint32 TriggerActionData::relativePosition() const
{
    const TimelinePosition position = timelinePosition();
    return position.mode == 1 && position.variable == kNoVariable ? position.value : kRelativePositionMarker;
}

namespace {
void setPosition(std::array<qint32, TriggerActionData::kParameterCount> &p, quint8 mode, quint16 variable,
                 qint32 value)
{
    setByte(p[P3], 0, mode);
    setHigh(p[P3], variable);
    p[P4] = value;
}
} // namespace

void TriggerActionData::setAbsolutePosition(qint32 position)
{
    setPosition(m_parameters, 0, kNoVariable, position);
}

void TriggerActionData::setAbsolutePositionVariable(quint16 variable)
{
    setPosition(m_parameters, 0, variable, kAbsolutePositionMarker);
}

void TriggerActionData::setRelativePosition(qint32 offset)
{
    setPosition(m_parameters, 1, kNoVariable, offset);
}

void TriggerActionData::setRelativePositionVariable(quint16 variable)
{
    setPosition(m_parameters, 1, variable, kRelativePositionMarker);
}

void TriggerActionData::setFlagPosition(qint32 flag)
{
    setPosition(m_parameters, 2, kNoVariable, flag);
}

void TriggerActionData::setFlagPositionVariable(quint16 variable)
{
    setPosition(m_parameters, 2, variable, kFlagMarker);
}

QByteArray TriggerActionData::utf8FromLatin1(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).toUtf8();
}

bool TriggerActionData::sameParameterFamily(qint32 newKind, qint32 oldKind)
{
    const auto inSet = [](qint32 kind, std::initializer_list<qint32> kinds) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    const std::initializer_list<qint32> families[] = {
        {0, 1, 2, 4, 5, 8, 9}, {13, 14, 15}, {16, 17}, {20, 21}, {24, 25, 26, 27, 28, 40}, {41, 42, 43}, {44, 45},
    };
    for (const std::initializer_list<qint32> &family : families) {
        if (inSet(newKind, family) && inSet(oldKind, family))
            return true;
    }
    return false;
}

bool TriggerActionData::isDaliOutputKind(qint32 kind)
{
    return (kind >= kSetDaliOutput && kind <= kStopDaliEmergencyTest) || kind == kMarkDaliBallastFixed
           || kind == kSetDaliFeedbackState;
}

bool TriggerActionData::usesControllerSelection(qint32 kind)
{
    return (kind >= 0 && kind <= 9) || kind == 11 || (kind >= 13 && kind <= 19) || (kind >= 24 && kind <= 28)
           || (kind >= 40 && kind <= 44) || kind == 46 || kind == 50 || kind == 56;
}

bool TriggerActionData::isSerialOrTouchControlKind(qint32 kind)
{
    return kind == 20 || kind == 21 || (kind >= 31 && kind <= 33) || kind == 53;
}

bool TriggerActionData::isNetworkActionKind(qint32 kind)
{
    return kind == 21 || kind == 39 || kind == 52;
}

bool TriggerActionData::isTouchDeviceKind(qint32 kind)
{
    return (kind >= 31 && kind <= 37) || kind == 53;
}

bool TriggerActionData::isLevelKind(qint32 kind)
{
    return (kind >= 13 && kind <= 17) || kind == 44;
}

bool TriggerActionData::supportsVariables(qint32 kind)
{
    return (kind >= 0 && kind <= 2) || kind == 4 || kind == 5 || (kind >= 8 && kind <= 10)
           || (kind >= 13 && kind <= 18) || kind == 21 || (kind >= 23 && kind <= 28) || (kind >= 30 && kind <= 46)
           || (kind >= 49 && kind <= 51) || kind == 53 || (kind >= 56 && kind <= 58);
}

bool TriggerActionData::targetsRemoteDevice(qint32 kind, quint8 targetType)
{
    switch (kind) {
    case kOutputSerial:
    case kOutputMidi:
        return targetType != kControllerDeviceType;
    case kOutputDigital:
    case kToggleAudio:
    case kSetButtonLed:
        return true;
    default:
        if (isTouchDeviceKind(kind))
            return targetType != RDKey::kNoType && targetType != kControllerDeviceType;
        return false;
    }
}

QString TriggerActionData::typeName(qint32 kind, const QString &stationName)
{
    static const char *const kNames[] = {
        QT_TRANSLATE_NOOP("TriggerActionType", "Start Timeline"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Release Timeline"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Toggle Timeline"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Release All"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Pause Timeline"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Resume Timeline"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Pause All"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Resume All"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Timeline Rate"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Timeline Position"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Enqueue Trigger"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Run Script"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Hardware Reset"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Master Intensity"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Increase Intensity"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Decrease Intensity"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set RGB"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Clear RGB"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Text Slot"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Timecode"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Output Serial"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Output Ethernet"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Output MIDI"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Output Digital"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set DALI Output"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Recall DALI Scene"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Send DALI Command"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Start DALI Emergency Test"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Stop DALI Emergency Test"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Toggle Audio"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set %1 Button LED"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Touch Control Value"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Touch Control State"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Touch Control Caption"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Touch Page"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Disable Touch Device"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Screen Brightness"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Lock Touch Device"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Toggle eDMX Pass-Through"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Send Sylvaran Action"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Mark DALI Ballast Fixed"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Start Scene"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Release Scene"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Toggle Scene"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Transition Target"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Content Target Blur"),
        QT_TRANSLATE_NOOP("TriggerActionType", "IO Module"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Disable Output"),
        "",
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Volume"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Log Message"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Remote Site Notification"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Run Remote Site Task"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set Touch Button Pressed"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Start RDM Poll"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Rerun Event from Remote Site"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set DALI Feedback State"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Disable %1"),
        QT_TRANSLATE_NOOP("TriggerActionType", "Set sACN Universe Priority"),
    };
    static_assert(std::size(kNames) == kUnknown);
    if (kind < 0 || kind >= kUnknown)
        return QCoreApplication::translate("TriggerActionType", "Unknown");
    if (kind == kRetiredTransition)
        return QString();
    QString name = QCoreApplication::translate("TriggerActionType", kNames[kind]);
    if (kind == kSetButtonLed || kind == kDisableStation)
        name = name.arg(stationName);
    return name;
}

bool operator==(const TriggerActionData &a, const TriggerActionData &b)
{
    const bool payloadsEqual = a.m_ioModuleData && b.m_ioModuleData ? *a.m_ioModuleData == *b.m_ioModuleData
                                                                     : !a.m_ioModuleData && !b.m_ioModuleData;
    return payloadsEqual && a.m_dataString == b.m_dataString && a.m_entries == b.m_entries && a.m_text == b.m_text
           && a.m_midiMessages == b.m_midiMessages && a.m_numbers == b.m_numbers && a.m_target == b.m_target
           && a.m_parameters == b.m_parameters && a.m_type == b.m_type && a.m_controller == b.m_controller;
}

void TriggerActionData::save(OutStream &stream) const
{
    const auto &p = m_parameters;
    stream << quint8(m_type) << m_controller;
    switch (m_type) {
    case kStartTimeline:
    case kStartScene:
        stream << p[P1] << low(p[P2]) << p[P3] << byte(p[P4], 0) << p[P5];
        writeFlag(stream, byte(p[P6], 0));
        break;
    case kReleaseTimeline:
    case kToggleTimeline:
    case kReleaseScene:
    case kToggleScene:
        stream << p[P1] << low(p[P2]) << p[P3];
        break;
    case kPauseTimeline:
    case kResumeTimeline:
        stream << p[P1] << low(p[P2]);
        break;
    case kSetTimelineRate:
        stream << p[P1] << low(p[P2]) << p[P3] << low(p[P4]);
        break;
    case kSetTimelinePosition: {
        const TimelinePosition position = timelinePosition();
        const qint32 value = position.variable != kNoVariable && position.mode < 2
                                 ? positionMarker(position.mode, position.value)
                                 : position.value;
        stream << p[P1] << low(p[P2]) << position.mode << position.variable << value;
        break;
    }
    case kReleaseAll:
        stream << p[P1] << byte(p[P2], 0) << p[P3];
        break;
    case kEnqueueTrigger:
        stream << p[P1] << low(p[P2]);
        writeFlag(stream, byte(p[P2], 2));
        writeFlag(stream, byte(p[P2], 3));
        writeFlag(stream, byte(p[P3], 0));
        writeFlag(stream, byte(p[P3], 1));
        break;
    case kRunScript:
        stream << p[P1] << m_text;
        break;
    case kMasterIntensity:
    case kIncreaseIntensity:
    case kDecreaseIntensity:
        stream << byte(p[P1], 0) << p[P2] << low(p[P3]) << byte(p[P3], 2) << low(p[P4]) << quint32(p[P5])
               << low(p[P6]) << quint32(p[P7]) << low(p[P8]);
        break;
    case kSetRgb:
    case kClearRgb:
        stream << low(p[P1]) << high(p[P1]) << byte(p[P5], 2) << p[P2] << low(p[P5]) << quint32(p[P3]) << low(p[P4])
               << high(p[P4]) << byte(p[P6], 0) << byte(p[P6], 1) << byte(p[P6], 2) << high(p[P7]) << low(p[P8])
               << high(p[P8]) << byte(p[P5], 3) << low(p[P7]) << byte(p[P6], 3) << low(p[P9]) << byte(p[P9], 2);
        break;
    case kSetTextSlot:
        writeText(stream, m_dataString);
        stream << low(p[P1]) << high(p[P1]) << m_text;
        break;
    case kSetTimecode:
        stream << byte(p[P1], 0) << byte(p[P2], 0) << quint32(p[P3]);
        break;
    case kOutputSerial:
        m_target.write(stream);
        stream << byte(p[P1], 0);
        writeText(stream, m_dataString);
        break;
    case kOutputEthernet:
        stream << byte(p[P1], 0);
        writeText(stream, m_dataString);
        stream << p[P2] << m_text << low(p[P3]) << high(p[P3]) << low(p[P4]) << byte(p[P5], 0) << byte(p[P6], 0);
        break;
    case kOutputMidi:
        m_target.write(stream);
        stream.beginElement(StreamCode::Vector, true);
        stream << quint32(m_midiMessages.size());
        for (const MidiMessage &message : m_midiMessages) {
            stream.beginElement(MidiMessage::kTypeCode, true);
            message.write(stream);
            stream.endElement(MidiMessage::kTypeCode);
        }
        stream.endElement(StreamCode::Vector);
        break;
    case kOutputDigital:
        m_target.write(stream);
        stream << byte(p[P1], 2) << byte(p[P2], 2) << low(p[P1]) << low(p[P2]) << low(p[P3]);
        break;
    case kSetDaliOutput:
    case kRecallDaliScene:
    case kSendDaliCommand:
    case kStartDaliEmergencyTest:
    case kStopDaliEmergencyTest:
    case kMarkDaliBallastFixed:
        TriggerDaliTarget::write(stream, p.data());
        stream << high(p[P4]) << low(p[P5]) << high(p[P5]) << low(p[P6]) << high(p[P6]) << low(p[P7]) << high(p[P7])
               << low(p[P8]) << high(p[P8]) << byte(p[P9], 0) << high(p[P9]);
        break;
    case kToggleAudio:
        stream << m_target.number;
        writeFlag(stream, byte(p[P1], 0));
        break;
    case kSetButtonLed:
        m_target.write(stream);
        stream << low(p[P1]) << byte(p[P1], 2) << low(p[P2]) << byte(p[P2], 2) << low(p[P3]) << byte(p[P4], 0)
               << byte(p[P5], 0);
        writeFlag(stream, byte(p[P5], 1));
        break;
    case kSetTouchControlValue:
        writeText(stream, m_dataString);
        stream << byte(p[P1], 0) << high(p[P1]) << quint32(p[P2]) << low(p[P3]);
        writeFlag(stream, byte(p[P3], 2));
        m_target.write(stream);
        stream << low(p[P4]);
        break;
    case kSetTouchControlState:
        writeText(stream, m_dataString);
        stream << m_text << low(p[P1]);
        m_target.write(stream);
        stream << high(p[P1]);
        break;
    case kSetTouchControlCaption:
        writeText(stream, m_dataString);
        stream << m_text << high(p[P1]);
        m_target.write(stream);
        stream << low(p[P1]);
        break;
    case kSetTouchPage:
        stream << low(p[P1]) << high(p[P1]) << byte(p[P2], 0);
        m_target.write(stream);
        stream << low(p[P3]);
        break;
    case kDisableTouchDevice:
    case kLockTouchDevice:
    case kDisableStation:
        writeFlag(stream, byte(p[P1], 0));
        m_target.write(stream);
        stream << high(p[P1]);
        break;
    case kSetTouchButtonPressed:
        writeText(stream, m_dataString);
        writeFlag(stream, byte(p[P1], 0));
        m_target.write(stream);
        stream << high(p[P1]);
        break;
    case kSetScreenBrightness:
        stream << byte(p[P1], 0) << high(p[P1]);
        m_target.write(stream);
        stream << low(p[P2]) << high(p[P2]) << low(p[P3]);
        break;
    case kToggleEdmxPassThrough:
        writeFlag(stream, byte(p[P1], 0));
        stream << p[P2] << low(p[P3]);
        break;
    case kSendSylvaranAction:
        stream << low(p[P1]) << p[P2] << low(p[P3]) << p[P4] << low(p[P5]) << byte(p[P5], 2) << low(p[P6]) << p[P7]
               << low(p[P8]);
        break;
    case kTransitionTarget: {
        stream << low(p[P1]) << high(p[P1]) << byte(p[P2], 0) << low(p[P3]);
        const quint16 property = low(p[P3]);
        if (property == 1)
            stream << quint32(p[P4]) << low(p[P5]);
        else if (property == 2 || property == 3)
            stream << low(p[P4]) << high(p[P4]);
        stream << low(p[P6]) << high(p[P6]) << quint32(p[P7]) << low(p[P9]) << quint32(p[P8]) << high(p[P9]);
        writeFlag(stream, byte(p[P10], 0));
        break;
    }
    case kSetContentTargetBlur:
        stream << low(p[P1]) << high(p[P1]) << byte(p[P2], 0) << low(p[P3]) << high(p[P3]) << quint32(p[P4])
               << low(p[P5]) << quint32(p[P6]) << low(p[P7]);
        break;
    case kIoModule:
        QB_ASSERT(m_ioModuleData);
        m_ioModuleData->save(stream);
        break;
    case kDisableOutput:
        stream << low(p[P1]);
        writeFlag(stream, byte(p[P1], 2));
        break;
    case kSetVolume:
        stream << byte(p[P1], 0) << high(p[P1]);
        break;
    case kLogMessage:
        writeText(stream, m_dataString);
        stream << low(p[P1]) << byte(p[P1], 2);
        break;
    case kRemoteSiteNotification:
        writeText(stream, m_dataString);
        stream << byte(p[P1], 0) << high(p[P1]);
        break;
    case kRunRemoteSiteTask:
        writeText(stream, m_dataString);
        stream << m_text;
        break;
    case kSetDaliFeedbackState:
        stream << p[P1] << quint32(p[P2]) << byte(p[P3], 0) << high(p[P3]) << byte(p[P4], 0) << byte(p[P4], 1)
               << high(p[P4]) << byte(p[P5], 0);
        break;
    case kSetSacnUniversePriority:
        stream << byte(p[P1], 0) << high(p[P1]) << low(p[P2]) << byte(p[P2], 2) << low(p[P3]) << byte(p[P3], 2)
               << low(p[P4]);
        break;
    default:
        // 6, 7, 12, 54, 55 and unknown kinds carry nothing; kind 48 is never
        // held (loading turns it into 44).
        break;
    }
}

void TriggerActionData::load(InStream &stream)
{
    const quint8 kind = takeByte(stream);
    const qint32 controller = take<qint32>(stream);
    // Every stored field starts from the defaults, so what a kind's older
    // form leaves out never carries over from an earlier value.
    m_dataString = SerialString();
    m_text.clear();
    m_midiMessages.clear();
    m_target = RDKey();
    m_parameters.fill(0);
    setType(kind);
    m_controller = controller;
    loadParameters(stream);
}

void TriggerActionData::loadParameters(InStream &stream)
{
    const quint16 v = stream.version();
    auto &p = m_parameters;
    switch (m_type) {
    case kStartTimeline:
    case kStartScene:
        if (m_type == kStartScene && v < kSceneControllerVersion)
            m_controller = kAnyController;
        p[P1] = take<qint32>(stream);
        setLow(p[P2], takeWord(stream));
        if (v <= kLastShortReleaseVersion) {
            if (m_type == kStartScene)
                take<quint32>(stream);
            p[P3] = kDefaultReleaseTime;
            setByte(p[P4], 0, m_type == kStartScene ? kDefaultSceneFilter : kDefaultTimelineFilter);
            p[P5] = -1;
            setByte(p[P6], 0, 0);
        } else {
            p[P3] = take<qint32>(stream);
            setByte(p[P4], 0, takeByte(stream));
            p[P5] = take<qint32>(stream);
            setByte(p[P6], 0, takeFlag(stream));
        }
        break;
    case kReleaseScene:
    case kToggleScene:
        if (v < kSceneControllerVersion)
            m_controller = kAnyController;
        [[fallthrough]];
    case kReleaseTimeline:
    case kToggleTimeline:
        p[P1] = take<qint32>(stream);
        setLow(p[P2], takeWord(stream));
        p[P3] = take<qint32>(stream);
        break;
    case kPauseTimeline:
    case kResumeTimeline:
        p[P1] = take<qint32>(stream);
        setLow(p[P2], takeWord(stream));
        break;
    case kSetTimelineRate:
        p[P1] = take<qint32>(stream);
        setLow(p[P2], takeWord(stream));
        p[P3] = take<qint32>(stream);
        setLow(p[P4], takeWord(stream));
        break;
    case kSetTimelinePosition: {
        p[P1] = take<qint32>(stream);
        setLow(p[P2], takeWord(stream));
        quint8 mode = 1;
        quint16 variable = kNoVariable;
        qint32 value = 0;
        if (v >= kTimelinePositionModeVersion) {
            mode = takeByte(stream);
            variable = takeWord(stream);
            value = take<qint32>(stream);
        } else {
            value = take<qint32>(stream);
            variable = takeWord(stream);
        }
        if (variable != kNoVariable)
            value = positionMarker(mode, value);
        setPosition(p, mode, variable, value);
        break;
    }
    case kReleaseAll: {
        p[P1] = take<qint32>(stream);
        quint8 filter = 1;
        if (v >= kReleaseFilterVersion) {
            filter = takeByte(stream);
            // Older filters named two classes by bits 2 and 3 that now also
            // need bits 0 and 1.
            if (v < kRemapReleaseFilterVersion && (filter & 0x0C) != 0)
                filter |= 0x03;
        }
        setByte(p[P2], 0, filter);
        p[P3] = v < kReleaseGroupVersion ? -1 : take<qint32>(stream);
        break;
    }
    case kEnqueueTrigger:
        if (v < kEnqueueNumberVersion) {
            const quint16 reference = takeWord(stream);
            if (reference != 0xFFFF)
                recordLegacyReference(stream, &LegacyStreamedData::legacyTriggerReferences, reference);
            p[P1] = -1;
        } else {
            p[P1] = take<qint32>(stream);
        }
        setLow(p[P2], takeWord(stream));
        setByte(p[P2], 2, takeFlag(stream));
        if (v >= kEnqueueOptionsVersion) {
            setByte(p[P2], 3, takeFlag(stream));
            setByte(p[P3], 0, takeFlag(stream));
            setByte(p[P3], 1, takeFlag(stream));
        }
        break;
    case kRunScript:
        p[P1] = take<qint32>(stream);
        if (v >= kScriptTextVersion)
            stream >> m_text;
        break;
    case kMasterIntensity:
    case kIncreaseIntensity:
    case kDecreaseIntensity:
        if (v >= kLevelDroppedFirst && v <= kLevelDroppedLast) {
            takeWord(stream);
            takeWord(stream);
            m_controller = kAnyController;
        }
        setByte(p[P1], 0, takeByte(stream));
        p[P2] = take<qint32>(stream);
        setLow(p[P3], takeWord(stream));
        setByte(p[P3], 2, takeByte(stream));
        setLow(p[P4], takeWord(stream));
        p[P5] = qint32(take<quint32>(stream));
        setLow(p[P6], takeWord(stream));
        p[P7] = qint32(take<quint32>(stream));
        setLow(p[P8], takeWord(stream));
        break;
    case kSetRgb:
    case kClearRgb:
        if (v >= kRgbTargetVersion) {
            setLow(p[P1], takeWord(stream));
            setHigh(p[P1], takeWord(stream));
        } else {
            setLow(p[P1], 0);
            setHigh(p[P1], 0xFFFF);
        }
        setByte(p[P5], 2, takeByte(stream));
        p[P2] = take<qint32>(stream);
        setLow(p[P5], takeWord(stream));
        p[P3] = qint32(take<quint32>(stream));
        setLow(p[P4], takeWord(stream));
        setHigh(p[P4], v >= kRgbCrossfadePathVersion ? takeWord(stream) : 0);
        setByte(p[P6], 0, takeByte(stream));
        setByte(p[P6], 1, takeByte(stream));
        setByte(p[P6], 2, takeByte(stream));
        setHigh(p[P7], takeWord(stream));
        setLow(p[P8], takeWord(stream));
        setHigh(p[P8], takeWord(stream));
        if (v >= kReleaseFilterVersion) {
            setByte(p[P5], 3, takeByte(stream));
            setLow(p[P7], takeWord(stream));
        } else {
            setByte(p[P5], 3, 0);
            setLow(p[P7], 0xFFFF);
        }
        if (v >= kRgbDelayVersion) {
            setByte(p[P6], 3, takeByte(stream));
            setLow(p[P9], takeWord(stream));
        } else {
            setByte(p[P6], 3, 0);
            setLow(p[P9], 0xFFFF);
        }
        setByte(p[P9], 2, takeByte(stream));
        break;
    case kSetTextSlot:
        readText(stream, m_dataString);
        setLow(p[P1], takeWord(stream));
        setHigh(p[P1], takeWord(stream));
        stream >> m_text;
        break;
    case kSetTimecode:
        setByte(p[P1], 0, takeByte(stream));
        p[P2] = takeByte(stream);
        p[P3] = qint32(take<quint32>(stream));
        break;
    case kOutputSerial:
        readTarget(stream, m_target);
        p[P1] = takeByte(stream);
        readText(stream, m_dataString);
        break;
    case kOutputEthernet:
        p[P1] = takeByte(stream);
        readText(stream, m_dataString);
        p[P2] = take<qint32>(stream);
        if (v >= kEthernetTextVersion)
            stream >> m_text;
        setLow(p[P3], takeWord(stream));
        setHigh(p[P3], takeWord(stream));
        setLow(p[P4], takeWord(stream));
        p[P5] = takeByte(stream);
        setByte(p[P6], 0, takeByte(stream));
        break;
    case kOutputMidi: {
        readTarget(stream, m_target);
        stream.beginElement(StreamCode::Vector);
        const quint32 count = Archive::Internal::readCount(stream, StreamCode::Vector);
        // Grows with the messages actually read, never with the count alone.
        for (quint32 i = 0; i < count; ++i) {
            MidiMessage message;
            stream.beginElement(MidiMessage::kTypeCode);
            message.read(stream);
            stream.endElement(MidiMessage::kTypeCode);
            m_midiMessages.push_back(std::move(message));
        }
        stream.endElement(StreamCode::Vector);
        break;
    }
    case kOutputDigital:
        readTarget(stream, m_target);
        setByte(p[P1], 2, takeByte(stream));
        setByte(p[P2], 2, v >= kDigitalStateVersion ? takeByte(stream) : takeFlag(stream));
        if (v >= kDigitalVariablesVersion) {
            setLow(p[P1], takeWord(stream));
            setLow(p[P2], takeWord(stream));
            setLow(p[P3], takeWord(stream));
        } else {
            setLow(p[P1], 0xFFFF);
            setLow(p[P2], 0xFFFF);
            p[P3] = -1;
            // Device numbers counted from 1 from then on.
            if (m_target.number == 0)
                m_target.number = 1;
        }
        break;
    case kSetDaliOutput:
    case kRecallDaliScene:
    case kSendDaliCommand:
    case kStartDaliEmergencyTest:
    case kStopDaliEmergencyTest:
    case kMarkDaliBallastFixed:
        m_controller = kDaliController;
        TriggerDaliTarget::read(stream, p.data());
        setHigh(p[P4], takeWord(stream));
        if (v >= kDaliColourVersion) {
            setLow(p[P5], takeWord(stream));
            setHigh(p[P5], takeWord(stream));
            setLow(p[P6], takeWord(stream));
            setHigh(p[P6], takeWord(stream));
            setLow(p[P7], takeWord(stream));
            setHigh(p[P7], takeWord(stream));
        } else {
            setLow(p[P5], takeWord(stream));
            setHigh(p[P5], 0xFFFF);
            setLow(p[P6], 0xFFFF);
            setHigh(p[P6], 0xFFFF);
            setLow(p[P7], 0xFFFF);
            setHigh(p[P7], 0xFFFF);
        }
        if (v >= kDaliXyVersion) {
            setLow(p[P8], takeWord(stream));
            setHigh(p[P8], takeWord(stream));
        } else {
            setLow(p[P8], 0xFFFF);
            setHigh(p[P8], 0xFFFF);
        }
        setByte(p[P9], 0, v >= kDaliColourTypeVersion ? takeByte(stream) : quint8(8));
        setHigh(p[P9], v >= kDaliFadeVariableVersion ? takeWord(stream) : quint16(0xFFFF));
        break;
    case kToggleAudio:
        m_target.type = kAudioDeviceType;
        m_target.number = takeByte(stream);
        setByte(p[P1], 0, takeFlag(stream));
        break;
    case kSetButtonLed:
        readTarget(stream, m_target);
        setLow(p[P1], takeWord(stream));
        setByte(p[P1], 2, takeByte(stream));
        setLow(p[P2], takeWord(stream));
        setByte(p[P2], 2, takeByte(stream));
        setLow(p[P3], takeWord(stream));
        p[P4] = takeByte(stream);
        setByte(p[P5], 0, takeByte(stream));
        setByte(p[P5], 1, takeFlag(stream));
        break;
    case kSetTouchControlValue:
        readText(stream, m_dataString);
        setByte(p[P1], 0, takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        p[P2] = qint32(take<quint32>(stream));
        setLow(p[P3], takeWord(stream));
        setByte(p[P3], 2, v >= kTouchValueExecuteVersion ? takeFlag(stream) : quint8(0));
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setLow(p[P4], takeWord(stream));
        } else {
            setLow(p[P4], 0xFFFF);
        }
        break;
    case kSetTouchControlState:
        readText(stream, m_dataString);
        stream >> m_text;
        setLow(p[P1], takeWord(stream));
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setHigh(p[P1], takeWord(stream));
        } else {
            setHigh(p[P1], 0xFFFF);
        }
        break;
    case kSetTouchControlCaption:
        readText(stream, m_dataString);
        stream >> m_text;
        setHigh(p[P1], takeWord(stream));
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setLow(p[P1], takeWord(stream));
        } else {
            setLow(p[P1], 0xFFFF);
        }
        break;
    case kSetTouchPage:
        if (v <= kOldestTouchPageNameVersion) {
            SerialString unusedName;
            readText(stream, unusedName);
            setLow(p[P1], 0);
        } else if (v <= kTouchPageReferenceLast
                   || (v >= kTouchPageReferenceAgainFirst && v <= kTouchPageReferenceAgainLast)) {
            const qint32 reference = take<qint32>(stream);
            if (reference != -1)
                recordLegacyReference(stream, &LegacyStreamedData::pageReferences, reference);
            setLow(p[P1], 0);
        } else {
            setLow(p[P1], takeWord(stream));
            setHigh(p[P1], takeWord(stream));
        }
        p[P2] = v >= kTouchPageTransitionVersion ? takeByte(stream) : 2;
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setLow(p[P3], takeWord(stream));
        } else {
            p[P3] = -1;
        }
        break;
    case kDisableTouchDevice:
    case kLockTouchDevice:
    case kDisableStation:
        setByte(p[P1], 0, takeFlag(stream));
        if (m_type == kDisableStation || v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setHigh(p[P1], takeWord(stream));
        } else {
            setHigh(p[P1], 0xFFFF);
        }
        break;
    case kSetTouchButtonPressed:
        readText(stream, m_dataString);
        setByte(p[P1], 0, takeFlag(stream));
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setHigh(p[P1], takeWord(stream));
        } else {
            setHigh(p[P1], 0xFFFF);
        }
        break;
    case kSetScreenBrightness:
        setByte(p[P1], 0, takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        if (v >= kTouchDeviceVersion) {
            readTarget(stream, m_target);
            setLow(p[P2], takeWord(stream));
            setHigh(p[P2], takeWord(stream));
            setLow(p[P3], takeWord(stream));
        } else {
            setLow(p[P2], 0xFFFF);
            setHigh(p[P2], 0);
            setLow(p[P3], 0xFFFF);
        }
        break;
    case kToggleEdmxPassThrough:
        setByte(p[P1], 0, takeFlag(stream));
        if (v >= kPassThroughUniverseVersion) {
            p[P2] = take<qint32>(stream);
            setLow(p[P3], takeWord(stream));
        } else {
            p[P2] = takeByte(stream);
            p[P3] = -1;
        }
        break;
    case kSendSylvaranAction:
        setLow(p[P1], takeWord(stream));
        p[P2] = take<qint32>(stream);
        setLow(p[P3], takeWord(stream));
        p[P4] = take<qint32>(stream);
        setLow(p[P5], takeWord(stream));
        setByte(p[P5], 2, takeByte(stream));
        setLow(p[P6], takeWord(stream));
        p[P7] = take<qint32>(stream);
        setLow(p[P8], takeWord(stream));
        break;
    case kTransitionTarget:
    case kSetContentTargetBlur:
        if (v < kContentTargetVersion) {
            const qint32 reference = take<qint32>(stream);
            if (reference != -1)
                recordLegacyReference(stream, &LegacyStreamedData::compositionReferences, reference);
            setLow(p[P1], 0);
        } else {
            setLow(p[P1], takeWord(stream));
            setHigh(p[P1], takeWord(stream));
        }
        setByte(p[P2], 0, takeByte(stream));
        if (m_type == kTransitionTarget) {
            loadTransitionTail(stream);
        } else {
            setLow(p[P3], takeWord(stream));
            setHigh(p[P3], takeWord(stream));
            p[P4] = qint32(take<quint32>(stream));
            setLow(p[P5], takeWord(stream));
            p[P6] = qint32(take<quint32>(stream));
            setLow(p[P7], takeWord(stream));
        }
        break;
    case kRetiredTransition:
        setLow(p[P1], takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        setByte(p[P2], 0, kRetiredTransitionMode);
        setType(kTransitionTarget);
        loadTransitionTail(stream);
        break;
    case kIoModule:
        if (v < kIoModuleControllerVersion)
            m_controller = kIoModuleController;
        // A new payload: whoever still holds the old one keeps its value.
        m_ioModuleData = std::make_shared<IoMTriggerData>();
        m_ioModuleData->load(stream);
        break;
    case kDisableOutput:
        setLow(p[P1], takeWord(stream));
        setByte(p[P1], 2, takeFlag(stream));
        break;
    case kSetVolume:
        setByte(p[P1], 0, takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        break;
    case kLogMessage:
        readText(stream, m_dataString);
        if (v <= kLastLatin1LogVersion)
            m_dataString.setBytes(utf8FromLatin1(m_dataString.bytes()));
        setLow(p[P1], takeWord(stream));
        setByte(p[P1], 2, takeByte(stream));
        break;
    case kRemoteSiteNotification:
        readText(stream, m_dataString);
        if (v <= kLastLatin1NotificationVersion)
            m_dataString.setBytes(utf8FromLatin1(m_dataString.bytes()));
        setByte(p[P1], 0, takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        break;
    case kRunRemoteSiteTask:
        readText(stream, m_dataString);
        stream >> m_text;
        break;
    case kSetDaliFeedbackState:
        p[P1] = take<qint32>(stream);
        p[P2] = qint32(take<quint32>(stream));
        setByte(p[P3], 0, takeByte(stream));
        setHigh(p[P3], takeWord(stream));
        setByte(p[P4], 0, takeByte(stream));
        setByte(p[P4], 1, takeByte(stream));
        setHigh(p[P4], takeWord(stream));
        setByte(p[P5], 0, takeByte(stream));
        break;
    case kSetSacnUniversePriority:
        setByte(p[P1], 0, takeByte(stream));
        setHigh(p[P1], takeWord(stream));
        setLow(p[P2], takeWord(stream));
        setByte(p[P2], 2, takeByte(stream));
        setLow(p[P3], takeWord(stream));
        setByte(p[P3], 2, takeByte(stream));
        setLow(p[P4], takeWord(stream));
        break;
    default:
        break;
    }
}

// Transition Target from its transition property (P3.lo) on; the retired
// kind 48 shares it.
void TriggerActionData::loadTransitionTail(InStream &stream)
{
    const quint16 v = stream.version();
    auto &p = m_parameters;
    const quint16 property = takeWord(stream);
    setLow(p[P3], property);
    if (property == 1) {
        p[P4] = qint32(take<quint32>(stream));
        setLow(p[P5], takeWord(stream));
    } else if (property == 2 || property == 3) {
        setLow(p[P4], takeWord(stream));
        setHigh(p[P4], takeWord(stream));
    }
    if (v >= kTransitionDroppedFirst && v <= kTransitionDroppedLast) {
        takeWord(stream);
        takeWord(stream);
    }
    if (v >= kTransitionPathVersion) {
        setLow(p[P6], takeWord(stream));
        setHigh(p[P6], takeWord(stream));
    }
    p[P7] = qint32(take<quint32>(stream));
    setLow(p[P9], takeWord(stream));
    p[P8] = qint32(take<quint32>(stream));
    setHigh(p[P9], takeWord(stream));
    setByte(p[P10], 0, takeFlag(stream));
}
