#include "components/lx_engine/programming/TriggerKinds.h"

#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace {

constexpr quint8 kNoDevice = RDKey::kNoType;
constexpr int kButtonStationType = 104;

bool isTimelineKind(quint32 kind)
{
    return kind >= 2 && kind <= 5;
}

} // namespace

bool isDaliTriggerKind(quint32 kind)
{
    return (kind >= 16 && kind <= 18) || (kind >= 39 && kind <= 41);
}

bool isIoModuleTriggerKind(quint32 kind)
{
    return kind == TriggerData::IoModule;
}

bool usesDataString(quint32 kind)
{
    switch (kind) {
    case 11:
    case 12:
    case 22:
    case 23:
    case 24:
    case 26:
        return true;
    default:
        return false;
    }
}

bool isNetworkPrimaryKind(quint32 kind)
{
    switch (kind) {
    case 6:
    case 7:
    case 8:
    case 12:
    case 30:
        return true;
    default:
        return false;
    }
}

bool isTouchTriggerKind(quint32 kind)
{
    return kind >= 22 && kind <= 28;
}

bool hasRemoteSource(quint32 kind, const RDKey &source)
{
    switch (kind) {
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
        return source.type != TriggerData::kControllerInput;
    case 15:
    case 19:
    case 20:
    case 21:
        return true;
    default:
        return isTouchTriggerKind(kind) && source.type != kNoDevice && source.type != TriggerData::kControllerInput;
    }
}

bool sharesTriggerParameters(quint32 oldKind, quint32 newKind)
{
    if (isTimelineKind(newKind))
        return isTimelineKind(oldKind);
    if (newKind == 11 || newKind == 12)
        return oldKind == 11 || oldKind == 12;
    if (newKind == 31 || newKind == 32)
        return oldKind == 31 || oldKind == 32;
    return false;
}

bool kindSupportsRateLimit(quint32 kind, const TriggerData &)
{
    switch (kind) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 23:
    case 24:
        return true;
    default:
        return false;
    }
}

QString controllerText(qint32 number)
{
    if (number == 0)
        return QCoreApplication::translate("Trigger", "Any controller");
    return QCoreApplication::translate("Trigger", "Controller %1").arg(number);
}

bool dali2EventSourceEquals(const TriggerData::Dali2EventSource &a, const TriggerData::Dali2EventSource &b)
{
    return a.word == b.word && a.first == b.first && a.second == b.second;
}

QString triggerKindName(qint32 kind)
{
    static constexpr std::array<const char *, 43> kNames = {
        QT_TRANSLATE_NOOP("TriggerKind", "Startup"),
        QT_TRANSLATE_NOOP("TriggerKind", "Soft"),
        QT_TRANSLATE_NOOP("TriggerKind", "Timeline Started"),
        QT_TRANSLATE_NOOP("TriggerKind", "Timeline Ended"),
        QT_TRANSLATE_NOOP("TriggerKind", "Timeline Flag"),
        QT_TRANSLATE_NOOP("TriggerKind", "Timeline Released"),
        QT_TRANSLATE_NOOP("TriggerKind", "Real Time"),
        QT_TRANSLATE_NOOP("TriggerKind", "Astronomical"),
        QT_TRANSLATE_NOOP("TriggerKind", "Lunar"),
        QT_TRANSLATE_NOOP("TriggerKind", "Digital Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "Analog Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "Serial Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "Ethernet Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "DMX Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "MIDI Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "Audio Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Bus Power"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Ballast Errors"),
        QT_TRANSLATE_NOOP("TriggerKind", "Remote Device Online"),
        QT_TRANSLATE_NOOP("TriggerKind", "Remote Device Offline"),
        QT_TRANSLATE_NOOP("TriggerKind", "%1 Button Event"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Button Event"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Slider Move"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Colour Change"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Page Change"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Keypad Code"),
        QT_TRANSLATE_NOOP("TriggerKind", "Temperature"),
        QT_TRANSLATE_NOOP("TriggerKind", "Touch Activity"),
        QT_TRANSLATE_NOOP("TriggerKind", "Sylvaran Input"),
        QT_TRANSLATE_NOOP("TriggerKind", "Sylvaran Indicator"),
        QT_TRANSLATE_NOOP("TriggerKind", "Scene Started"),
        QT_TRANSLATE_NOOP("TriggerKind", "Scene Released"),
        QT_TRANSLATE_NOOP("TriggerKind", "IO Module"),
        QT_TRANSLATE_NOOP("TriggerKind", "Live Video Signal"),
        QT_TRANSLATE_NOOP("TriggerKind", "DMX Input State"),
        QT_TRANSLATE_NOOP("TriggerKind", "Remote Site Connection State"),
        QT_TRANSLATE_NOOP("TriggerKind", "Controller Online"),
        QT_TRANSLATE_NOOP("TriggerKind", "Controller Offline"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Button Event"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Occupancy Event"),
        QT_TRANSLATE_NOOP("TriggerKind", "DALI Illuminance Event"),
        QT_TRANSLATE_NOOP("TriggerKind", "RDM Poll Finished"),
    };
    if (kind < 0 || kind >= qint32(kNames.size()))
        return QCoreApplication::translate("TriggerKind", "Unknown");
    const QString name = QCoreApplication::translate("TriggerKind", kNames[std::size_t(kind)]);
    if (kind == TriggerData::ButtonEvent)
        return name.arg(deviceTypeName(kButtonStationType, 0, false));
    return name;
}
