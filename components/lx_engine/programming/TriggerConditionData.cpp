#include "components/lx_engine/programming/TriggerConditionData.h"

#include "components/lx_engine/programming/TriggerDaliTarget.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/QCoreApplication>

#include <iterator>

using namespace TriggerParameterWord;

namespace {

// Parameter word indices.
enum : std::size_t { P1 = 0, P2, P3, P4, P5 };

// Format versions at which stored forms changed.
constexpr quint16 kKindByteVersion = 100;           // the kind byte sits in the record
constexpr quint16 kDroppedWordFirst = 136;          // a dropped int32 after the kind ...
constexpr quint16 kDroppedWordLast = 139;           // ... up to here
constexpr quint16 kScriptTextVersion = 526;         // Script quick script
constexpr quint16 kControllerNumberVersion = 581;   // Controller Online number as int32
constexpr quint16 kTimelineGroupVersion = 606;      // timeline kinds' playback group
constexpr quint16 kTouchDeviceVersion = 618;        // Touch Button Pressed names its device
constexpr quint16 kSceneGroupFirst = 620;           // Scene Onstage group 620 to 649 ...
constexpr quint16 kSceneGroupLast = 649;
constexpr quint16 kSceneGroupAgainFirst = 654;      // ... and from 654 on
constexpr quint16 kTimelineHoldVersion = 699;       // timeline kinds' held-at-end flag
constexpr quint16 kPassThroughBusVersion = 704;     // eDMX pass-through bus as int32
constexpr quint16 kPassThroughSecondVersion = 706;  // eDMX pass-through P2.lo
constexpr quint16 kTimelinePausedVersion = 759;     // timeline kinds' paused flag
constexpr quint16 kDmxInputSourceVersion = 775;     // DMX Input reads from its stored source
constexpr quint16 kDmxInputPortVersion = 780;       // DMX Input port

// An astronomical reference that holds a clock time rather than an offset.
constexpr qint32 kFixedTimeReference = 2;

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

} // namespace

void TriggerConditionData::setParameter(int index, qint32 value)
{
    QB_ASSERT(index >= 0 && index < int(m_parameters.size()));
    m_parameters[std::size_t(index)] = value;
}

void TriggerConditionData::setType(qint32 type)
{
    if (type == m_type)
        return;
    if (m_type == kIoModule)
        m_ioModuleData.reset();
    m_type = type;
    if (m_type == kIoModule)
        m_ioModuleData = std::make_shared<IoMTriggerData>();
}

void TriggerConditionData::setPlaybackGroup(qint32 group)
{
    if (m_type == kTimelineRunning || m_type == kTimelineOnstage || m_type == kSceneOnstage)
        m_parameters[P2] = group;
}

void TriggerConditionData::setDaliInterface(qint32 interface)
{
    if (m_type == kDaliBusPower)
        m_parameters[P1] = interface;
    else if (m_type == kDaliBallastErrors)
        setLow(m_parameters[P1], quint16(interface));
}

void TriggerConditionData::setIoModuleInstance(qint32 instance)
{
    if (m_ioModuleData) {
        // A new payload: whoever still holds the old one keeps its value.
        auto payload = std::make_shared<IoMTriggerData>(*m_ioModuleData);
        payload->instanceNumber = instance;
        m_ioModuleData = std::move(payload);
    }
}

void TriggerConditionData::setIoModuleData(const IoMTriggerData &data)
{
    m_ioModuleData = std::make_shared<IoMTriggerData>(data);
}

qint32 TriggerConditionData::daliInterfaceId() const
{
    switch (m_type) {
    case kDaliBusPower:
        return m_parameters[0];
    case kDaliBallastErrors: {
        const quint16 interface = quint16(quint32(m_parameters[0]) & 0xFFFFu);
        return interface == 0xFFFF ? -1 : qint32(interface);
    }
    default:
        return -1;
    }
}

qint32 TriggerConditionData::playbackGroupId() const
{
    switch (m_type) {
    case kTimelineRunning:
    case kTimelineOnstage:
    case kSceneOnstage:
        return m_parameters[1];
    default:
        return -1;
    }
}

qint32 TriggerConditionData::ioModuleFlags() const
{
    // The payload is held while it is read.
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData.shared();
    return payload ? payload->instanceNumber : -1;
}

quint16 TriggerConditionData::ioModuleTypeWord() const
{
    const std::shared_ptr<const IoMTriggerData> payload = m_ioModuleData.shared();
    return payload ? payload->typeNumber : IoMTriggerData::kNoType;
}

bool TriggerConditionData::bothBinary(qint32 a, qint32 b)
{
    return (a == 0 || a == 1) && (b == 0 || b == 1);
}

QString TriggerConditionData::controllerText(qint32 number)
{
    if (number == 0)
        return QStringLiteral("???");
    return QCoreApplication::translate("TriggerCondition", "Controller %1").arg(number);
}

bool operator==(const TriggerConditionData &a, const TriggerConditionData &b)
{
    const bool payloadsEqual = a.m_ioModuleData && b.m_ioModuleData
                                   ? *a.m_ioModuleData == *b.m_ioModuleData
                                   : !a.m_ioModuleData && !b.m_ioModuleData;
    return payloadsEqual && a.m_dateTimeMask == b.m_dateTimeMask && a.m_source == b.m_source
           && a.m_dataString == b.m_dataString && a.m_scriptSource == b.m_scriptSource
           && a.m_parameters == b.m_parameters && a.m_type == b.m_type;
}

QString TriggerConditionData::typeName(qint32 kind, const QString &stationName)
{
    static const char *const kNames[] = {
        QT_TRANSLATE_NOOP("TriggerConditionType", "Timeline Running"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Timeline Onstage"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Real Time"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Astronomical"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Lunar"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Script"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Digital Input"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Digital Word"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Analog Input"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "DMX Input"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Remote Device Online"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "%1 Button"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "eDMX Pass-Through Detected"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "DALI Bus Power"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "DALI Ballast Errors"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Scene Onstage"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "IO Module"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Live Video Signal"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Output Enabled"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "DMX Input Detected"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Remote Site is Disconnected"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Touch Button Pressed"),
        QT_TRANSLATE_NOOP("TriggerConditionType", "Controller Online"),
    };
    static_assert(std::size(kNames) == kUnknown);
    if (kind < 0 || kind >= kUnknown)
        return QCoreApplication::translate("TriggerConditionType", "Unknown");
    QString name = QCoreApplication::translate("TriggerConditionType", kNames[kind]);
    if (kind == kButton)
        name = name.arg(stationName);
    return name;
}

void TriggerConditionData::save(OutStream &stream) const
{
    const auto &p = m_parameters;
    stream << quint8(m_type);
    switch (m_type) {
    case kTimelineRunning:
    case kTimelineOnstage:
        stream << p[P1] << p[P2] << (byte(p[P3], 0) != 0) << (byte(p[P3], 1) != 0);
        break;
    case kRealTime:
        stream.beginElement(DateTimeMask::kRecordTag, true);
        m_dateTimeMask.save(stream);
        stream.endElement(DateTimeMask::kRecordTag);
        stream << byte(p[P1], 0);
        break;
    case kAstronomical:
        // The layout follows the stored reference bytes, which the loader
        // reads back before it.
        stream << byte(p[P1], 0) << byte(p[P2], 0);
        if (byte(p[P1], 0) == kFixedTimeReference)
            stream << byte(p[P3], 0) << byte(p[P3], 1);
        else
            stream << low(p[P3]);
        if (byte(p[P2], 0) == kFixedTimeReference)
            stream << byte(p[P3], 2) << byte(p[P3], 3);
        else
            stream << high(p[P3]);
        break;
    case kLunar:
        stream << byte(p[P1], 0) << byte(p[P2], 0);
        break;
    case kScript:
        stream << p[P1] << m_scriptSource;
        break;
    case kDigitalInput:
    case kButton:
        m_source.write(stream);
        stream << byte(p[P1], 0) << byte(p[P2], 0);
        break;
    case kDigitalWord:
    case kAnalogInput:
        m_source.write(stream);
        stream << byte(p[P1], 0) << byte(p[P1], 1) << byte(p[P1], 2);
        break;
    case kDmxInput:
        m_source.write(stream);
        stream << low(p[P1]) << byte(p[P1], 2) << byte(p[P1], 3) << byte(p[P2], 0);
        break;
    case kRemoteDeviceOnline:
        m_source.write(stream);
        break;
    case kEdmxPassThroughDetected:
        stream << p[P1] << low(p[P2]);
        break;
    case kDaliBusPower:
        stream << p[P1] << byte(p[P2], 0);
        break;
    case kDaliBallastErrors:
        TriggerDaliTarget::write(stream, p.data());
        stream << high(p[P4]) << byte(p[P5], 0) << (byte(p[P5], 1) != 0);
        break;
    case kSceneOnstage:
        stream << p[P1] << p[P2];
        break;
    case kIoModule:
        QB_ASSERT(m_ioModuleData);
        m_ioModuleData->save(stream);
        break;
    case kOutputEnabled:
        stream << low(p[P1]);
        break;
    case kTouchButtonPressed:
        stream.beginElement(SerialString::kRecordTag, true);
        m_dataString.save(stream);
        stream.endElement(SerialString::kRecordTag);
        m_source.write(stream);
        break;
    case kControllerOnline:
        stream << p[P1];
        break;
    default:
        // 17, 19, 20 and unknown kinds carry nothing.
        break;
    }
}

void TriggerConditionData::load(InStream &stream)
{
    const quint16 v = stream.version();
    // Every stored field starts from the defaults, so what a kind's older
    // form leaves out never carries over from an earlier value.
    m_dateTimeMask = DateTimeMask();
    m_source = RDKey();
    m_dataString = SerialString();
    m_scriptSource.clear();
    m_parameters.fill(0);
    if (v >= kKindByteVersion)
        setType(takeByte(stream));
    if (m_type != kIoModule)
        m_ioModuleData.reset();
    if (v >= kDroppedWordFirst && v <= kDroppedWordLast)
        take<qint32>(stream);
    loadParameters(stream);
}

void TriggerConditionData::loadParameters(InStream &stream)
{
    const quint16 v = stream.version();
    auto &p = m_parameters;
    switch (m_type) {
    case kTimelineRunning:
    case kTimelineOnstage:
        p[P1] = take<qint32>(stream);
        p[P2] = v >= kTimelineGroupVersion ? take<qint32>(stream) : -1;
        setByte(p[P3], 0, v >= kTimelineHoldVersion ? takeFlag(stream) : quint8(0));
        setByte(p[P3], 1, v >= kTimelinePausedVersion ? takeFlag(stream) : quint8(0));
        break;
    case kRealTime:
        stream.beginElement(DateTimeMask::kRecordTag);
        m_dateTimeMask.load(stream);
        stream.endElement(DateTimeMask::kRecordTag);
        p[P1] = takeByte(stream);
        break;
    case kAstronomical:
        p[P1] = takeByte(stream);
        p[P2] = takeByte(stream);
        if (p[P1] == kFixedTimeReference) {
            setByte(p[P3], 0, takeByte(stream));
            setByte(p[P3], 1, takeByte(stream));
        } else {
            setLow(p[P3], takeWord(stream));
        }
        if (p[P2] == kFixedTimeReference) {
            setByte(p[P3], 2, takeByte(stream));
            setByte(p[P3], 3, takeByte(stream));
        } else {
            setHigh(p[P3], takeWord(stream));
        }
        break;
    case kLunar:
        p[P1] = takeByte(stream);
        p[P2] = takeByte(stream);
        break;
    case kScript:
        p[P1] = take<qint32>(stream);
        if (v >= kScriptTextVersion)
            stream >> m_scriptSource;
        break;
    case kDigitalInput:
    case kButton:
        m_source.read(stream);
        setByte(p[P1], 0, takeByte(stream));
        p[P2] = takeByte(stream);
        break;
    case kDigitalWord:
    case kAnalogInput:
        m_source.read(stream);
        setByte(p[P1], 0, takeByte(stream));
        setByte(p[P1], 1, takeByte(stream));
        setByte(p[P1], 2, takeByte(stream));
        break;
    case kDmxInput:
        m_source.read(stream);
        // Older conditions always tested the controller's own input.
        if (v < kDmxInputSourceVersion)
            m_source = RDKey{100, 0};
        setLow(p[P1], takeWord(stream));
        setByte(p[P1], 2, takeByte(stream));
        setByte(p[P1], 3, takeByte(stream));
        setByte(p[P2], 0, v >= kDmxInputPortVersion ? takeByte(stream) : quint8(0));
        break;
    case kRemoteDeviceOnline:
        m_source.read(stream);
        break;
    case kEdmxPassThroughDetected:
        p[P1] = v >= kPassThroughBusVersion ? take<qint32>(stream) : qint32(takeByte(stream));
        setLow(p[P2], v >= kPassThroughSecondVersion ? takeWord(stream) : quint16(0xFFFF));
        break;
    case kDaliBusPower:
        p[P1] = take<qint32>(stream);
        setByte(p[P2], 0, takeByte(stream));
        break;
    case kDaliBallastErrors:
        TriggerDaliTarget::read(stream, p.data());
        setHigh(p[P4], takeWord(stream));
        setByte(p[P5], 0, takeByte(stream));
        setByte(p[P5], 1, takeFlag(stream));
        break;
    case kSceneOnstage: {
        p[P1] = take<qint32>(stream);
        const bool storesGroup =
            (v >= kSceneGroupFirst && v <= kSceneGroupLast) || v >= kSceneGroupAgainFirst;
        p[P2] = storesGroup ? take<qint32>(stream) : -1;
        break;
    }
    case kIoModule:
        // A new payload: whoever still holds the old one keeps its value.
        m_ioModuleData = std::make_shared<IoMTriggerData>();
        m_ioModuleData->load(stream);
        break;
    case kOutputEnabled:
        setLow(p[P1], takeWord(stream));
        break;
    case kTouchButtonPressed:
        stream.beginElement(SerialString::kRecordTag);
        m_dataString.load(stream);
        stream.endElement(SerialString::kRecordTag);
        if (v >= kTouchDeviceVersion)
            m_source.read(stream);
        break;
    case kControllerOnline:
        p[P1] = v >= kControllerNumberVersion ? take<qint32>(stream) : qint32(takeWord(stream));
        break;
    default:
        break;
    }
}
