#include "components/lx_engine/output/Controller.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <stdexcept>

namespace {

const Archive::TypeRegistration s_registration{Controller::kTypeCode, "Controller", &Archive::factoryOf<Controller>};
const Archive::TypeRegistration s_replicationRegistration{Controller::ReplicationEntry::kRecordTag, "Controller"};
// The video-output record of older video controllers: read, never written.
constexpr int kLegacyVideoOutputTag = 258;
const Archive::TypeRegistration s_legacyVideoOutputRegistration{kLegacyVideoOutputTag, "LegacyStreamedData"};

// Load-context values of the stream.
constexpr qsizetype kContextObjectNumber = 0;
constexpr qsizetype kContextLegacyData = 2;

// Format versions at which the stored form changed.
namespace Version {
constexpr quint16 kSerialPort2Enabled = 56;
constexpr quint16 kSerialPort2EnabledMissing = 62;
constexpr quint16 kOldVideoOutputsFirst = 62;
constexpr quint16 kFamilyDNetwork = 66;
constexpr quint16 kVideoInputSize = 69;
constexpr quint16 kVideoOutputName = 77;
constexpr quint16 kSyncSwitches = 78;
constexpr quint16 kResourceTypeMask = 81;
constexpr quint16 kInputTiming = 104;
constexpr quint16 kOldValueDropped = 112;
constexpr quint16 kOldValueBackFirst = 120;
constexpr quint16 kOldValueBackLast = 124;
constexpr quint16 kFamilyDDvi = 124;
constexpr quint16 kInputsIndividuallyA = 126;
constexpr quint16 kInputsIndividuallyC = 129;
constexpr quint16 kDviResolution = 134;
constexpr quint16 kTouchStationValueFirst = 135;
constexpr quint16 kOldReplicationList = 138;
constexpr quint16 kVideoOutputAngleInDegrees = 150;
constexpr quint16 kOldVlanTagFirst = 153;
constexpr quint16 kOldVideoOutputsLast = 171;
constexpr quint16 kOldVlanTagLast = 185;
constexpr quint16 kReplications = 186;
constexpr quint16 kDefaultVolume = 192;
constexpr quint16 kArtPoll = 257;
constexpr quint16 kUserObjectId = 300;
constexpr quint16 kSacnSyncAddress = 302;
constexpr quint16 kFamilyEInputTiming = 366;
constexpr quint16 kFamilyEMirror = 400;
constexpr quint16 kFamilyBAudioInput = 483;
constexpr quint16 kFamilyDAudioInput = 582;
constexpr quint16 kTouchStationValueLast = 617;
constexpr quint16 kPassThroughBuses = 691;
constexpr quint16 kResourceMaskWidened = 694;
constexpr quint16 kOldValueAfterBusesEnd = 697;
constexpr quint16 kOldBusesLast = 699;
constexpr quint16 kExtraFlags = 700;
constexpr quint16 kFamilyAMirror = 713;
constexpr quint16 kResourceBit100 = 714;
constexpr quint16 kSerialModeRenumbered = 766;
constexpr quint16 kFamilyCPassThroughFirst = 10;
} // namespace Version

constexpr quint32 kResourceMaskOldAll = 255;
constexpr quint32 kResourceMaskAll = 65535;
constexpr quint32 kResourceBitAdded = 0x100;

bool hasOldValue(quint16 version)
{
    return version < Version::kOldValueDropped
           || (version >= Version::kOldValueBackFirst && version <= Version::kOldValueBackLast);
}

bool keepsVlanTags(int type)
{
    return type == 1 || type == 3 || type == 7 || type == 10;
}

bool isVideoType(int type)
{
    return type == 4 || type == 5;
}

bool isFamilyE(int type)
{
    return type == 7 || type == 10;
}

template <class T>
T readAs(InStream &stream)
{
    T value{};
    stream >> value;
    return value;
}

// The legacy load context of this load, or null (clipboard, tests, any
// stream opened without one): then old data is read and dropped.
LegacyStreamedData *legacyData(const InStream &stream)
{
    const QVariant value = stream.contextValue(kContextLegacyData);
    if (!value.isValid() || !value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>().get();
}

void applyOldBus(LegacyStreamedData *legacy, quint32 number, qint32 index, quint8 protocol, quint16 universe,
                 quint16 lossTimeout)
{
    if (!legacy)
        return;
    EdmxPassThroughBus &bus = legacy->passThroughBuses[number][index]; // a missing bus starts from its defaults
    bus.setSourceProtocol(protocol);
    bus.setSourceUniverse(universe);
    bus.setLossTimeout(lossTimeout);
}

} // namespace

// ---- Replication entry ------------------------------------------------------

void Controller::ReplicationEntry::save(OutStream &stream) const
{
    stream << serialNumber << vlanTag;
}

void Controller::ReplicationEntry::load(InStream &stream)
{
    stream >> serialNumber >> vlanTag;
}

// ---- Type and capacity --------------------------------------------------------

Controller::Family Controller::familyOf(int type)
{
    switch (type) {
    case 1:
        return Family::A;
    case 2:
        return Family::B;
    case 3:
        return Family::C;
    case 4:
    case 5:
        return Family::D;
    case 7:
    case 10:
        return Family::E;
    default:
        return Family::None;
    }
}

void Controller::setType(quint8 newType)
{
    const quint8 oldType = m_type;
    if (newType == oldType)
        return;
    m_type = newType;
    const Family oldFamily = familyOf(oldType);
    const TypeSettings old = m_settings;
    const bool oldACE = oldFamily == Family::A || oldFamily == Family::C || oldFamily == Family::E;

    // What the new block carries over from the old one.
    bool staticNetwork2 = false;
    quint32 address = 0;
    quint32 mask = 0;
    if (oldACE) {
        staticNetwork2 = old.network2IpAlias;
        address = old.network2Address;
        mask = old.network2SubnetMask;
    } else if (oldFamily == Family::B) {
        staticNetwork2 = !old.network2Dhcp;
        if (staticNetwork2) {
            address = old.network2Address;
            mask = old.network2SubnetMask;
        }
    }
    const quint16 heldTimeout = oldACE ? old.heldTimeout : 0;
    const quint16 repeatInterval = oldACE ? old.repeatInterval : 0;
    const bool checkInputs = oldACE && old.checkInputsAtStartup;
    const bool individually = oldACE && old.inputsIndividually;
    const bool oldHasDmxInput = oldFamily == Family::A || oldFamily == Family::B || oldFamily == Family::C;
    const quint8 dmxInputSource = oldHasDmxInput ? old.dmxInputSource : 0;
    const quint16 dmxInputUniverse = oldHasDmxInput ? old.dmxInputUniverse : kNoDmxInputUniverse;

    if (!keepsVlanTags(oldType)) {
        for (InputSettings &input : m_inputs)
            input = InputSettings{2, 0, 50};
    }

    if (isVideoType(oldType) && isVideoType(newType)) {
        if (newType == 4) {
            m_settings.audioInputProcessing = 0;
            m_settings.leftAudioTimecodeBus = 0;
            m_settings.rightAudioTimecodeBus = 0;
        }
    } else if (isFamilyE(oldType) && isFamilyE(newType)) {
        // The two types share one block.
    } else {
        TypeSettings fresh;
        switch (familyOf(newType)) {
        case Family::A:
            fresh.heldTimeout = heldTimeout;
            fresh.repeatInterval = repeatInterval;
            fresh.checkInputsAtStartup = checkInputs;
            fresh.inputsIndividually = individually;
            fresh.network2IpAlias = staticNetwork2;
            fresh.network2Address = address;
            fresh.network2SubnetMask = mask;
            fresh.dmxInputSource = dmxInputSource;
            fresh.dmxInputUniverse = dmxInputUniverse;
            break;
        case Family::B:
        case Family::D:
            fresh.network2Address = staticNetwork2 ? address : 0;
            fresh.network2SubnetMask = staticNetwork2 ? mask : 0;
            fresh.network2Dhcp = !staticNetwork2;
            fresh.dmxInputSource = dmxInputSource;
            fresh.dmxInputUniverse = dmxInputUniverse;
            break;
        case Family::C:
            fresh.network2IpAlias = staticNetwork2;
            fresh.network2Address = address;
            fresh.network2SubnetMask = mask;
            // Type 3 has no serial DMX input.
            fresh.dmxInputSource = dmxInputSource == 1 ? 0 : dmxInputSource;
            fresh.dmxInputUniverse = dmxInputSource == 1 ? kNoDmxInputUniverse : dmxInputUniverse;
            fresh.heldTimeout = heldTimeout;
            fresh.repeatInterval = repeatInterval;
            fresh.checkInputsAtStartup = checkInputs;
            fresh.inputsIndividually = individually;
            break;
        case Family::E:
            fresh.network2IpAlias = staticNetwork2;
            fresh.network2Address = address;
            fresh.network2SubnetMask = mask;
            fresh.heldTimeout = heldTimeout;
            fresh.repeatInterval = repeatInterval;
            fresh.checkInputsAtStartup = checkInputs;
            fresh.inputsIndividually = individually;
            break;
        case Family::None:
            break;
        }
        m_settings = fresh;
    }

    switch (newType) {
    case 1:
        m_capacity = 1024;
        break;
    case 2:
        m_capacity = 10240;
        break;
    case 3:
    case 7:
    case 10:
        m_capacity = 512;
        break;
    default:
        break;
    }

    if (keepsVlanTags(oldType) && !keepsVlanTags(newType)) {
        for (auto &[key, entry] : m_replications)
            entry.vlanTag = 0;
    }
}

bool Controller::canChangeTypeTo(quint8 newType) const
{
    if (m_type == 0)
        return true;
    if (newType == 0)
        return false;
    switch (m_type) {
    case 1:
    case 2:
    case 3:
        return !isVideoType(newType);
    case 4:
    case 5:
        return isVideoType(newType);
    case 7:
        return newType == 10;
    default:
        return false;
    }
}

void Controller::setCapacity(quint32 channels)
{
    m_capacity = channels;
    if (m_type == 1 && channels == 512)
        m_settings.mirrorDmx1OnDmx2 = true;
}

// ---- Replications --------------------------------------------------------------

QString Controller::serialNumber(quint32 key) const
{
    const auto it = m_replications.find(key);
    return it == m_replications.end() ? QString() : it->second.serialNumber;
}

void Controller::setSerialNumber(quint32 key, const QString &serialNumber)
{
    entry(key).serialNumber = serialNumber;
}

std::map<quint32, QString> Controller::serialNumbers() const
{
    std::map<quint32, QString> result;
    for (const auto &[key, entry] : m_replications)
        result.emplace(key, entry.serialNumber);
    return result;
}

void Controller::assignSerialNumbers(const std::map<quint32, QString> &keyToSerial)
{
    for (auto &[key, entry] : m_replications) {
        const auto it = keyToSerial.find(key);
        entry.serialNumber = it == keyToSerial.end() ? QString() : it->second;
    }
}

void Controller::removeReplication(quint32 key)
{
    if (key == 0)
        entry(0).serialNumber.clear();
    else
        m_replications.erase(key);
}

void Controller::resetReplications()
{
    m_replications.clear();
    m_replications.emplace(0, ReplicationEntry{});
}

quint16 Controller::vlanTag(quint32 key) const
{
    if (!keepsVlanTags(m_type))
        return 0;
    const auto it = m_replications.find(key);
    return it == m_replications.end() ? 0 : it->second.vlanTag;
}

void Controller::setVlanTag(quint32 key, quint16 tag)
{
    if (keepsVlanTags(m_type))
        entry(key).vlanTag = tag;
}

// ---- Plain settings --------------------------------------------------------------

const Controller::SerialPortSettings &Controller::serialPortSettings(int index) const
{
    return index == 0 ? m_serialPort : m_settings.serialPort2;
}

void Controller::setSerialPortSettings(int index, const SerialPortSettings &settings)
{
    if (index == 0)
        m_serialPort = settings;
    else if (family() == Family::B)
        m_settings.serialPort2 = settings;
}

void Controller::setInputType(int i, quint8 inputType)
{
    const int count = m_type == 7 ? 2 : kInputCount;
    if (i >= 0 && i < count)
        m_inputs[size_t(i)].inputType = inputType;
}

void Controller::setInputThresholds(int i, quint8 thresholdA, quint8 thresholdB)
{
    const int count = m_type == 7 ? 2 : kInputCount;
    if (i >= 0 && i < count) {
        m_inputs[size_t(i)].thresholdA = thresholdA;
        m_inputs[size_t(i)].thresholdB = thresholdB;
    }
}

void Controller::setExtraFlag(int index, bool on)
{
    if (index >= 0 && index < kExtraFlagCount)
        m_extraFlags.set(size_t(index), on);
}

// ---- Typed settings -------------------------------------------------------------

namespace {
using F = Controller::Family;
constexpr bool in(F family, std::initializer_list<F> families)
{
    for (F f : families) {
        if (f == family)
            return true;
    }
    return false;
}
} // namespace

#define QB_TYPED_FIELD(Getter, Setter, Type, field, neutral, condition)                                                \
    Type Controller::Getter() const                                                                                    \
    {                                                                                                                  \
        return (condition) ? Type(m_settings.field) : Type(neutral);                                                   \
    }                                                                                                                  \
    void Controller::Setter(Type value)                                                                                \
    {                                                                                                                  \
        if (condition)                                                                                                 \
            m_settings.field = value;                                                                                  \
    }

#define QB_FAMILIES(...) in(family(), {__VA_ARGS__})

QB_TYPED_FIELD(dmxRefreshRate, setDmxRefreshRate, quint8, dmxRefreshRate, 255,
               QB_FAMILIES(F::A, F::B, F::C, F::D, F::E))
QB_TYPED_FIELD(midiTimecodeBus, setMidiTimecodeBus, quint8, midiTimecodeBus, 0, QB_FAMILIES(F::A))
QB_TYPED_FIELD(proxyControllerId, setProxyControllerId, qint32, proxyControllerId, -1, QB_FAMILIES(F::A))
QB_TYPED_FIELD(serialMode, setSerialMode, quint32, serialMode, 0, QB_FAMILIES(F::A))
QB_TYPED_FIELD(dmxInputSource, setDmxInputSource, quint8, dmxInputSource, 0, QB_FAMILIES(F::A, F::B, F::C, F::D))
QB_TYPED_FIELD(dmxInputUniverse, setDmxInputUniverse, quint16, dmxInputUniverse, 0,
               QB_FAMILIES(F::A, F::B, F::C, F::D))
QB_TYPED_FIELD(heldTimeout, setHeldTimeout, quint16, heldTimeout, 0, QB_FAMILIES(F::A, F::C) || m_type == 7)
QB_TYPED_FIELD(repeatInterval, setRepeatInterval, quint16, repeatInterval, 0, QB_FAMILIES(F::A, F::C) || m_type == 7)
QB_TYPED_FIELD(checkInputsAtStartup, setCheckInputsAtStartup, bool, checkInputsAtStartup, false,
               QB_FAMILIES(F::A, F::C) || m_type == 7)
QB_TYPED_FIELD(inputsIndividually, setInputsIndividually, bool, inputsIndividually, false,
               QB_FAMILIES(F::A, F::C) || m_type == 7)
QB_TYPED_FIELD(network2IpAlias, setNetwork2IpAlias, bool, network2IpAlias, false, QB_FAMILIES(F::A, F::C, F::E))
QB_TYPED_FIELD(network2Dhcp, setNetwork2Dhcp, bool, network2Dhcp, false, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(network2Address, setNetwork2Address, quint32, network2Address, 0,
               QB_FAMILIES(F::A, F::B, F::C, F::D, F::E))
QB_TYPED_FIELD(network2SubnetMask, setNetwork2SubnetMask, quint32, network2SubnetMask, 0,
               QB_FAMILIES(F::A, F::B, F::C, F::D, F::E))
QB_TYPED_FIELD(mirrorDmx1OnDmx2, setMirrorDmx1OnDmx2, bool, mirrorDmx1OnDmx2, false,
               (family() == F::A && m_capacity == 512) || family() == F::E)
QB_TYPED_FIELD(daliInterfaceId, setDaliInterfaceId, qint32, daliInterfaceId, -1, QB_FAMILIES(F::C) || m_type == 7)
QB_TYPED_FIELD(interfaceConfigurationId, setInterfaceConfigurationId, qint32, interfaceConfigurationId, -1,
               QB_FAMILIES(F::C))
QB_TYPED_FIELD(hasDmxInterface, setHasDmxInterface, bool, hasDmxInterface, false, QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenBrightness, setScreenBrightness, quint8, screenBrightness, 0, QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenInactiveBrightness, setScreenInactiveBrightness, quint8, screenInactiveBrightness, 0,
               QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenInactiveTimeout, setScreenInactiveTimeout, quint32, screenInactiveTimeout, 0, QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenOffTimeout, setScreenOffTimeout, quint32, screenOffTimeout, 0, QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenAutoBrightness, setScreenAutoBrightness, bool, screenAutoBrightness, false, QB_FAMILIES(F::C))
QB_TYPED_FIELD(screenWakeOnProximity, setScreenWakeOnProximity, bool, screenWakeOnProximity, false,
               QB_FAMILIES(F::C))
QB_TYPED_FIELD(dviPixelMatrixId, setDviPixelMatrixId, qint32, dviPixelMatrixId, -1, QB_FAMILIES(F::B))
QB_TYPED_FIELD(videoLayoutId, setVideoLayoutId, qint32, videoLayoutId, -1, QB_FAMILIES(F::D))
QB_TYPED_FIELD(isDviEnabled, setDviEnabled, bool, dviEnabled, false, QB_FAMILIES(F::D))
QB_TYPED_FIELD(dviX, setDviX, qint32, dviX, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(dviY, setDviY, qint32, dviY, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(dviResolution, setDviResolution, quint8, dviResolution, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(dviMultiplier, setDviMultiplier, quint16, dviMultiplier, 1, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(defaultVolume, setDefaultVolume, quint8, defaultVolume, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(audioInputProcessing, setAudioInputProcessing, quint8, audioInputProcessing, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(leftAudioTimecodeBus, setLeftAudioTimecodeBus, quint8, leftAudioTimecodeBus, 0, QB_FAMILIES(F::B, F::D))
QB_TYPED_FIELD(rightAudioTimecodeBus, setRightAudioTimecodeBus, quint8, rightAudioTimecodeBus, 0,
               QB_FAMILIES(F::B, F::D))

#undef QB_FAMILIES
#undef QB_TYPED_FIELD

bool Controller::hasDmxPort() const
{
    switch (family()) {
    case Family::A:
    case Family::B:
        return true;
    case Family::C:
        return m_settings.hasDmxInterface;
    default:
        return false;
    }
}

void Controller::setScaleVideoInput(bool on)
{
    if (family() == Family::B)
        m_settings.scaleVideoInput = on;
}

void Controller::setVideoInputSize(quint16 width, quint16 height)
{
    if (family() == Family::B) {
        m_settings.videoInputWidth = width;
        m_settings.videoInputHeight = height;
    }
}

// ---- Class functions -------------------------------------------------------------

int Controller::maxDaliInterfaces(int type, quint32 capacity)
{
    switch (type) {
    case 1:
        return capacity == 1024 ? 32 : capacity == 2048 ? 64 : 16;
    case 3:
        return 16;
    case 2:
    case 4:
    case 5:
        return 100;
    default:
        return 0;
    }
}

int Controller::maxRemoteDevices(int type)
{
    switch (type) {
    case 1:
    case 3:
        return 64;
    case 2:
    case 4:
    case 5:
        return 100;
    default:
        return 0;
    }
}

quint32 Controller::defaultCapacity(int type)
{
    switch (type) {
    case 1:
        return 1024;
    case 2:
        return 10240;
    case 3:
        return 512;
    case 4:
    case 5:
        return 256000;
    default:
        return 0;
    }
}

const QList<int> &Controller::capacityChoices(int type)
{
    // Function-local statics: built once, safely for concurrent first callers.
    static const QList<int> type2{10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    static const QList<int> type4{50, 100, 250, 500, 1000, 1500};
    static const QList<int> type5{50, 100, 250, 500, 1000, 1500, 3000};
    static const QList<int> none;
    switch (type) {
    case 2:
        return type2;
    case 4:
        return type4;
    case 5:
        return type5;
    default:
        return none;
    }
}

quint32 Controller::maxCapacity(int type)
{
    switch (type) {
    case 1:
        return 2048;
    case 3:
        return 512;
    case 2:
    case 4:
    case 5:
        return quint32(capacityChoices(type).constLast()) * 512u;
    default:
        return 0;
    }
}

int Controller::extraFlagLimit(quint32 capacity)
{
    constexpr int kMostFlags = 200;
    if (capacity == 0xFFFFFFFF)
        return kMostFlags;
    return int(std::min<quint32>(kMostFlags, 2u * (capacity / 512u)));
}

bool Controller::projectHasVideoController(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(kArrayId, databaseId);
    while (controllers.next()) {
        if (isVideoType(controllers->controllerType()))
            return true;
    }
    return false;
}

QString Controller::controllerDisplayName(Archive::ObjectId number, bool withNumber, int typeStyle, bool *unnamedOut,
                                          Archive::DatabaseId databaseId)
{
    if (unnamedOut)
        *unnamedOut = false;
    if (number == Archive::kNoObject)
        return QString();
    const auto controller = Archive::getObject<Controller>(number, databaseId);
    if (!controller)
        return QString();
    QString text = controller->name();
    if (text.isEmpty()) {
        text = QCoreApplication::translate("Controller", "Controller") + QLatin1Char(' ')
               + QString::number(controller->number());
        if (unnamedOut)
            *unnamedOut = true;
    }
    if (withNumber)
        text = QString::number(controller->number()) + QStringLiteral(": ") + text;
    if (typeStyle != kNoTypeText)
        text += QStringLiteral(" (") + deviceTypeName(controller->controllerType(), typeStyle, false)
                + QLatin1Char(')');
    return text;
}

// ---- Stored form -----------------------------------------------------------------

void Controller::load(InStream &stream)
{
    const quint16 v = stream.version();
    LegacyStreamedData *legacy = legacyData(stream);
    const quint32 number = stream.contextValue(kContextObjectNumber).toUInt();
    stream >> m_type >> m_capacity;
    const bool isTouchStation = m_type == 6 || m_type == 8 || m_type == 9;

    if (v >= Version::kTouchStationValueFirst && v <= Version::kTouchStationValueLast) {
        const auto value = readAs<quint32>(stream);
        if (isTouchStation && legacy)
            legacy->touchStations[number].stationValue = value;
    }

    if (v < Version::kUserObjectId) {
        const auto userNumber = readAs<quint16>(stream);
        const auto name = readAs<QString>(stream);
        m_userObjectId = UserObjectId(userNumber, name);
    } else {
        Archive::readValue(stream, m_userObjectId);
    }

    m_replications.clear();
    if (v < Version::kOldReplicationList) {
        entry(0).serialNumber = readAs<QString>(stream);
    } else if (v < Version::kReplications) {
        std::map<quint32, QString> dropped;
        Archive::readValue(stream, dropped);
    } else {
        Archive::readValue(stream, m_replications);
    }
    entry(0); // key 0 is always present after a load

    if (v >= Version::kResourceTypeMask) {
        stream >> m_resourceTypeMask;
        if (v < Version::kResourceMaskWidened && m_resourceTypeMask == kResourceMaskOldAll)
            m_resourceTypeMask = kResourceMaskAll;
        if (v < Version::kResourceBit100)
            m_resourceTypeMask |= kResourceBitAdded;
    } else {
        m_resourceTypeMask = kDefaultResourceTypeMask;
    }

    stream >> m_serialPort.baudRate >> m_serialPort.dataBits >> m_serialPort.stopBits;
    m_serialPort.parity = readAs<quint8>(stream);
    stream >> m_timeTriggersAtStartup;
    for (InputSettings &input : m_inputs)
        stream >> input.inputType >> input.thresholdA >> input.thresholdB;

    m_settings = TypeSettings{};
    switch (family()) {
    case Family::A:
        loadFamilyA(stream, legacy, number);
        break;
    case Family::B:
        loadFamilyB(stream);
        break;
    case Family::C:
        loadFamilyC(stream, legacy, number);
        break;
    case Family::D:
        loadFamilyD(stream, legacy, number);
        break;
    case Family::E:
        loadFamilyE(stream);
        break;
    case Family::None:
        // Touch stations left the controller array with format 618; the block
        // is never written, so a later stream holding such a controller (one
        // saved by this program) has none to read.
        if (isTouchStation && v <= Version::kTouchStationValueLast)
            loadTouchStationBlock(stream, legacy, number);
        break;
    }

    if (v >= Version::kPassThroughBuses && v <= Version::kOldBusesLast) {
        // Buses of these versions were copied into their own array by the
        // version that stored them; the controller's copy is obsolete.
        std::map<qint32, std::unique_ptr<EdmxPassThroughBus>> dropped;
        Archive::readValue(stream, dropped);
    }
    if (v >= Version::kPassThroughBuses && v < Version::kOldValueAfterBusesEnd)
        (void)readAs<quint16>(stream);

    m_extraFlags.reset();
    if (v >= Version::kExtraFlags) {
        BitVector stored;
        stream >> stored;
        // A set larger than the fixed capacity can only come from a damaged
        // file; taking part of it would silently change which flags are set.
        if (stored.size() > size_t(kExtraFlagCount)) {
            throw std::runtime_error(QStringLiteral("Stored count %1 in element bitvector exceeds its capacity of %2")
                                         .arg(stored.size())
                                         .arg(kExtraFlagCount)
                                         .toStdString());
        }
        for (size_t i = stored.find_first(); i != BitVector::npos; i = stored.find_next(i))
            m_extraFlags.set(i);
    }

    stream >> m_artNetBroadcast;
    m_artPoll = false;
    if (v >= Version::kArtPoll)
        stream >> m_artPoll;
    m_artSync = false;
    m_kinetSync = false;
    if (v >= Version::kSyncSwitches)
        stream >> m_artSync >> m_kinetSync;
    m_sacnSyncAddress = 0;
    if (v >= Version::kSacnSyncAddress)
        stream >> m_sacnSyncAddress;
}

void Controller::loadOldVlanTag(InStream &stream)
{
    const quint16 v = stream.version();
    if (v >= Version::kOldVlanTagFirst && v <= Version::kOldVlanTagLast)
        entry(0).vlanTag = readAs<quint16>(stream);
}

void Controller::loadFamilyA(InStream &stream, LegacyStreamedData *legacy, quint32 number)
{
    const quint16 v = stream.version();
    TypeSettings &s = m_settings;
    stream >> s.dmxRefreshRate >> s.midiTimecodeBus;
    s.heldTimeout = 0;
    s.repeatInterval = 0;
    if (v >= Version::kInputTiming)
        stream >> s.heldTimeout >> s.repeatInterval;
    stream >> s.checkInputsAtStartup;
    s.inputsIndividually = true;
    if (v >= Version::kInputsIndividuallyA)
        stream >> s.inputsIndividually;
    stream >> s.network2IpAlias >> s.network2Address >> s.network2SubnetMask;
    if (hasOldValue(v))
        (void)readAs<quint32>(stream);
    loadOldVlanTag(stream);
    s.proxyControllerId = qint32(readAs<quint32>(stream));
    if (v < Version::kPassThroughBuses) {
        const auto protocol1 = readAs<quint8>(stream);
        const auto universe1 = readAs<quint16>(stream);
        const auto protocol2 = readAs<quint8>(stream);
        const auto universe2 = readAs<quint16>(stream);
        const auto lossTimeout = readAs<quint16>(stream);
        applyOldBus(legacy, number, 1, protocol1, universe1, lossTimeout);
        applyOldBus(legacy, number, 2, protocol2, universe2, lossTimeout);
    }
    stream >> s.dmxInputSource >> s.dmxInputUniverse;
    s.serialMode = readAs<quint8>(stream);
    if (v < Version::kSerialModeRenumbered && s.serialMode == 3)
        s.serialMode = kSerialModeDmxInput;
    if (v >= Version::kFamilyAMirror)
        stream >> s.mirrorDmx1OnDmx2;
    else
        s.mirrorDmx1OnDmx2 = m_capacity == 512;
}

void Controller::loadFamilyB(InStream &stream)
{
    const quint16 v = stream.version();
    TypeSettings &s = m_settings;
    stream >> s.dmxRefreshRate;
    s.serialPort2.enabled = 1;
    if (v >= Version::kSerialPort2Enabled && v != Version::kSerialPort2EnabledMissing)
        s.serialPort2.enabled = readAs<bool>(stream) ? 1 : 0;
    stream >> s.serialPort2.baudRate >> s.serialPort2.dataBits >> s.serialPort2.stopBits;
    s.serialPort2.parity = readAs<quint8>(stream);
    stream >> s.network2Address >> s.network2SubnetMask;
    if (hasOldValue(v))
        (void)readAs<quint32>(stream);
    stream >> s.network2Dhcp;
    s.dviPixelMatrixId = qint32(readAs<quint32>(stream));
    stream >> s.dviX >> s.dviY >> s.dviMultiplier;
    s.dviResolution = 0;
    if (v >= Version::kDviResolution)
        stream >> s.dviResolution;
    stream >> s.dmxInputSource >> s.dmxInputUniverse;
    s.defaultVolume = 100;
    if (v >= Version::kDefaultVolume)
        stream >> s.defaultVolume;
    if (v >= Version::kVideoInputSize)
        stream >> s.scaleVideoInput >> s.videoInputWidth >> s.videoInputHeight;
    if (v >= Version::kFamilyBAudioInput)
        stream >> s.audioInputProcessing >> s.leftAudioTimecodeBus >> s.rightAudioTimecodeBus;
}

void Controller::loadFamilyC(InStream &stream, LegacyStreamedData *legacy, quint32 number)
{
    const quint16 v = stream.version();
    TypeSettings &s = m_settings;
    stream >> s.dmxRefreshRate >> s.network2IpAlias >> s.network2Address >> s.network2SubnetMask;
    if (hasOldValue(v))
        (void)readAs<quint32>(stream);
    loadOldVlanTag(stream);
    stream >> s.dmxInputSource >> s.dmxInputUniverse;
    if (v < Version::kFamilyCPassThroughFirst) {
        applyOldBus(legacy, number, 1, EdmxPassThroughBus::kProtocolNone, EdmxPassThroughBus::kNoUniverse, 0);
    } else if (v < Version::kPassThroughBuses) {
        const auto protocol = readAs<quint8>(stream);
        const auto universe = readAs<quint16>(stream);
        const auto lossTimeout = readAs<quint16>(stream);
        applyOldBus(legacy, number, 1, protocol, universe, lossTimeout);
    }
    stream >> s.screenBrightness >> s.screenInactiveBrightness >> s.screenInactiveTimeout >> s.screenOffTimeout
        >> s.screenAutoBrightness >> s.screenWakeOnProximity >> s.hasDmxInterface;
    s.daliInterfaceId = qint32(readAs<quint32>(stream));
    s.heldTimeout = 0;
    s.repeatInterval = 0;
    if (v >= Version::kInputTiming)
        stream >> s.heldTimeout >> s.repeatInterval;
    stream >> s.checkInputsAtStartup;
    s.inputsIndividually = true;
    if (v >= Version::kInputsIndividuallyC)
        stream >> s.inputsIndividually;
    s.interfaceConfigurationId = qint32(readAs<quint32>(stream));
}

void Controller::loadFamilyD(InStream &stream, LegacyStreamedData *legacy, quint32 number)
{
    const quint16 v = stream.version();
    TypeSettings &s = m_settings;
    s.dmxRefreshRate = 1;
    s.network2Address = 0;
    s.network2SubnetMask = 0;
    if (v >= Version::kFamilyDNetwork)
        stream >> s.dmxRefreshRate >> s.network2Address >> s.network2SubnetMask;
    if (hasOldValue(v))
        (void)readAs<quint32>(stream);
    s.network2Dhcp = true;
    if (v >= Version::kFamilyDNetwork)
        stream >> s.network2Dhcp;
    if (v >= Version::kFamilyDDvi)
        stream >> s.dviEnabled >> s.dviX >> s.dviY >> s.dviMultiplier >> s.dviResolution;
    s.dmxInputSource = 0;
    s.dmxInputUniverse = kNoDmxInputUniverse;
    if (v >= Version::kFamilyDNetwork)
        stream >> s.dmxInputSource >> s.dmxInputUniverse;
    s.defaultVolume = 100;
    if (v >= Version::kDefaultVolume)
        stream >> s.defaultVolume;
    if (v >= Version::kFamilyDAudioInput)
        stream >> s.audioInputProcessing >> s.leftAudioTimecodeBus >> s.rightAudioTimecodeBus;
    s.videoLayoutId = qint32(readAs<quint32>(stream));

    if (v < Version::kOldVideoOutputsFirst || v > Version::kOldVideoOutputsLast)
        return;
    stream.beginElement(StreamCode::Map);
    quint32 count = 0;
    stream >> count;
    Archive::Internal::checkCount(count, Archive::kMaxStoredCount, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        const auto key = readAs<quint8>(stream);
        LegacyStreamedData::VideoOutput output;
        stream.beginElement(kLegacyVideoOutputTag);
        if (v >= Version::kVideoOutputName)
            stream >> output.name;
        stream >> output.position >> output.size >> output.angle;
        if (v < Version::kVideoOutputAngleInDegrees)
            output.angle *= 360u;
        stream >> output.rotationCentre >> output.roundness >> output.feathering >> output.redGain
            >> output.greenGain >> output.blueGain >> output.intensityGain;
        stream.endElement(kLegacyVideoOutputTag);
        if (legacy)
            legacy->videoOutputs[{number, key}] = output;
    }
    stream.endElement(StreamCode::Map);
}

void Controller::loadFamilyE(InStream &stream)
{
    const quint16 v = stream.version();
    TypeSettings &s = m_settings;
    stream >> s.dmxRefreshRate;
    s.mirrorDmx1OnDmx2 = false;
    if (v >= Version::kFamilyEMirror)
        stream >> s.mirrorDmx1OnDmx2;
    stream >> s.network2IpAlias >> s.network2Address >> s.network2SubnetMask;
    s.daliInterfaceId = qint32(readAs<quint32>(stream));
    s.heldTimeout = 0;
    s.repeatInterval = 0;
    s.checkInputsAtStartup = false;
    s.inputsIndividually = false;
    if (v >= Version::kFamilyEInputTiming)
        stream >> s.heldTimeout >> s.repeatInterval >> s.checkInputsAtStartup >> s.inputsIndividually;
}

void Controller::loadTouchStationBlock(InStream &stream, LegacyStreamedData *legacy, quint32 number)
{
    LegacyStreamedData::TouchStationSettings read;
    stream >> read.screenBrightness >> read.screenInactiveBrightness >> read.screenInactiveTimeout
        >> read.screenOffTimeout >> read.screenAutoBrightness >> read.screenWakeOnProximity >> read.lastValue;
    if (!legacy)
        return;
    // The value stored before the name, when the version had one, is already
    // in the record.
    LegacyStreamedData::TouchStationSettings &record = legacy->touchStations[number];
    read.stationValue = record.stationValue;
    record = read;
}

void Controller::save(OutStream &stream) const
{
    stream << m_type << m_capacity;
    Archive::writeValue(stream, m_userObjectId);
    Archive::writeValue(stream, m_replications);
    stream << m_resourceTypeMask;
    stream << m_serialPort.baudRate << m_serialPort.dataBits << m_serialPort.stopBits << quint8(m_serialPort.parity);
    stream << m_timeTriggersAtStartup;
    for (const InputSettings &input : m_inputs)
        stream << input.inputType << input.thresholdA << input.thresholdB;
    saveTypeBlock(stream);
    BitVector flags;
    flags.resize(size_t(kExtraFlagCount));
    for (size_t i = 0; i < m_extraFlags.size(); ++i)
        flags.set(i, m_extraFlags.test(i));
    stream << flags;
    stream << m_artNetBroadcast << m_artPoll << m_artSync << m_kinetSync << m_sacnSyncAddress;
}

void Controller::saveTypeBlock(OutStream &stream) const
{
    const TypeSettings &s = m_settings;
    switch (family()) {
    case Family::A:
        stream << s.dmxRefreshRate << s.midiTimecodeBus << s.heldTimeout << s.repeatInterval << s.checkInputsAtStartup
               << s.inputsIndividually << s.network2IpAlias << s.network2Address << s.network2SubnetMask
               << quint32(s.proxyControllerId) << s.dmxInputSource << s.dmxInputUniverse << quint8(s.serialMode)
               << s.mirrorDmx1OnDmx2;
        break;
    case Family::B:
        stream << s.dmxRefreshRate << (s.serialPort2.enabled != 0) << s.serialPort2.baudRate << s.serialPort2.dataBits
               << s.serialPort2.stopBits << quint8(s.serialPort2.parity) << s.network2Address << s.network2SubnetMask
               << s.network2Dhcp << quint32(s.dviPixelMatrixId) << s.dviX << s.dviY << s.dviMultiplier
               << s.dviResolution << s.dmxInputSource << s.dmxInputUniverse << s.defaultVolume << s.scaleVideoInput
               << s.videoInputWidth << s.videoInputHeight << s.audioInputProcessing << s.leftAudioTimecodeBus
               << s.rightAudioTimecodeBus;
        break;
    case Family::C:
        stream << s.dmxRefreshRate << s.network2IpAlias << s.network2Address << s.network2SubnetMask
               << s.dmxInputSource << s.dmxInputUniverse << s.screenBrightness << s.screenInactiveBrightness
               << s.screenInactiveTimeout << s.screenOffTimeout << s.screenAutoBrightness << s.screenWakeOnProximity
               << s.hasDmxInterface << quint32(s.daliInterfaceId) << s.heldTimeout << s.repeatInterval
               << s.checkInputsAtStartup << s.inputsIndividually << quint32(s.interfaceConfigurationId);
        break;
    case Family::D:
        stream << s.dmxRefreshRate << s.network2Address << s.network2SubnetMask << s.network2Dhcp << s.dviEnabled
               << s.dviX << s.dviY << s.dviMultiplier << s.dviResolution << s.dmxInputSource << s.dmxInputUniverse
               << s.defaultVolume << s.audioInputProcessing << s.leftAudioTimecodeBus << s.rightAudioTimecodeBus
               << quint32(s.videoLayoutId);
        break;
    case Family::E:
        stream << s.dmxRefreshRate << s.mirrorDmx1OnDmx2 << s.network2IpAlias << s.network2Address
               << s.network2SubnetMask << quint32(s.daliInterfaceId) << s.heldTimeout << s.repeatInterval
               << s.checkInputsAtStartup << s.inputsIndividually;
        break;
    case Family::None:
        break;
    }
}

int Controller::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Controller::clone() const
{
    auto copy = std::make_unique<Controller>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
