#include "components/lx_engine/programming/QivControllerFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/IoMInstance.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/ConcatenatingMessageHandler.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineFragment.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QCoreApplication>

#include <map>
#include <set>

namespace {

// Touch stations left the controller array with this version.
constexpr quint16 kStationsAreDevices = 618;
// Touch trigger device keys took their current form with this version.
constexpr quint16 kTouchKeysCurrent = 621;

constexpr qint32 kNotConverted = -1;
constexpr quint8 kNoDevice = RDKey::kNoType;
constexpr quint8 kOwnDevice = TriggerData::kControllerInput;

// Trigger kinds 22 to 28 are raised by a touch device.
bool isTouchTriggerKind(qint32 kind)
{
    return kind >= TriggerData::TouchButtonEvent && kind <= TriggerData::TouchActivity;
}

// The remote-device type of a QIV station stored as a controller; 0 for other
// controller types.
quint8 stationDeviceType(quint8 controllerType)
{
    switch (controllerType) {
    case 6:
        return 116;
    case 8:
        return 117;
    case 9:
        return 118;
    default:
        return 0;
    }
}

struct ConvertedStation
{
    qint32 owner = kNotConverted;
    RDKey key;
};
using Conversions = std::map<qint32, ConvertedStation>;

QString translated(const char *text)
{
    return QCoreApplication::translate("LoadFixups", text);
}

// The source key of a touch trigger: the controller's own device unless the
// trigger listens on all controllers.
RDKey touchSourceKey(const TriggerData &data)
{
    return RDKey{data.controller() == TriggerData::kAllControllers ? kNoDevice : kOwnDevice, 1};
}

// Step 1: every station with an owner becomes a remote device and its
// controller is deleted.
Conversions convertStations(Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    Conversions converted;
    for (const auto &[controllerNumber, station] : legacy.touchStations) {
        const auto owner = qint32(station.stationValue);
        if (owner == kNotConverted)
            continue;
        const auto controller = Archive::getObject<Controller>(controllerNumber, databaseId);
        if (!controller)
            continue;
        const quint8 deviceType = stationDeviceType(controller->controllerType());
        if (deviceType == 0)
            continue;

        const RDKey key{deviceType, quint8(controller->number())};
        RemoteDevice device(key);
        device.setController(owner);
        // The station's stored value and the device's field are byte-reversed
        // forms of each other; the device keeps its field reversed in storage
        // and plain in memory, so the plain value carries over unchanged.
        device.setInterfaceConfiguration(qint32(station.lastValue));
        device.setBrightness(station.screenBrightness);
        device.setInactiveBrightness(station.screenInactiveBrightness);
        device.setInactiveTimeout(station.screenInactiveTimeout);
        device.setOffTimeout(station.screenOffTimeout);
        device.setAutoBrightness(station.screenAutoBrightness != 0);
        device.setWakeOnProximity(station.screenWakeOnProximity != 0);
        device.setSerialNumber(controller->serialNumber(0), 0);
        device.setName(controller->name());

        Archive::ObjectId deviceNumber = Archive::kAnyObject;
        Archive::createObject(RemoteDevice::kArrayId, deviceNumber, Archive::ObjectPtr<RemoteDevice>::make(device),
                              databaseId);
        converted[qint32(controllerNumber)] = ConvertedStation{owner, key};

        const auto current = Archive::getObjectInContext(Controller::kArrayId, controllerNumber, databaseId);
        if (current)
            Archive::deleteObject(Controller::kArrayId, current, databaseId);
    }
    return converted;
}

// Step 2: triggers, their touch-button conditions and their actions follow
// the stations to their owners.
void repointTriggers(Archive::DatabaseId databaseId, const Conversions &converted)
{
    Archive::ArrayIterator<Trigger> triggers = Archive::arrayIteratorInContext(Trigger::kArrayId, databaseId);
    while (triggers.next()) {
        const Trigger &trigger = *triggers;
        const Archive::ObjectId triggerNumber = triggers.current()->objectId();
        const TriggerData &data = trigger.data();

        qint32 controller = data.controller();
        if (const auto it = converted.find(controller); it != converted.end())
            controller = it->second.owner;
        RDKey deviceKey{kNoDevice, 1};
        qint32 testConditionsOn = data.testConditionsOn();
        if (const auto it = converted.find(testConditionsOn); it != converted.end()) {
            deviceKey = it->second.key;
            testConditionsOn = it->second.owner;
        }
        if (controller != data.controller() || testConditionsOn != data.testConditionsOn()) {
            auto edited = Archive::editObject<Trigger>(triggerNumber, databaseId);
            edited->data().setController(controller);
            edited->data().setTestConditionsOn(testConditionsOn);
        }

        for (const qint32 number : trigger.conditionNumbers()) {
            const auto condition = Archive::getObjectInContext<TriggerCondition>(Archive::ObjectId(number), databaseId);
            if (!condition || condition->data().type() != TriggerConditionData::kTouchButtonPressed
                || condition->data().source() == deviceKey)
                continue;
            Archive::editObject<TriggerCondition>(Archive::ObjectId(number), databaseId)->data().setSource(deviceKey);
        }

        for (const qint32 number : trigger.actionNumbers()) {
            const auto action = Archive::getObjectInContext<TriggerAction>(Archive::ObjectId(number), databaseId);
            if (!action)
                continue;
            const auto it = converted.find(action->data().controller());
            if (it == converted.end())
                continue;
            auto edited = Archive::editObject<TriggerAction>(Archive::ObjectId(number), databaseId);
            TriggerActionData &actionData = edited->data();
            actionData.setController(it->second.owner);
            if (TriggerActionData::isTouchDeviceKind(actionData.type())) {
                actionData.setTarget(it->second.key);
                actionData.setController(TriggerData::kDeviceOwner);
            }
        }
    }
}

// Step 3: one line for every object that still runs on a converted station.
void collectStationUses(Archive::DatabaseId databaseId, const Conversions &converted,
                        ConcatenatingMessageHandler &lines)
{
    const auto isConverted = [&](qint32 number) { return converted.count(number) != 0; };

    Archive::ArrayIterator<Adjustment> adjustments = Archive::arrayIterator(Adjustment::kArrayId, databaseId);
    while (adjustments.next()) {
        if (isConverted(adjustments->controller()))
            lines.message(translated("Adjustment\n"));
    }
    Archive::ArrayIterator<Composition> compositions = Archive::arrayIterator(Composition::kArrayId, databaseId);
    while (compositions.next()) {
        if (isConverted(compositions->controller()))
            lines.message(translated("Composition\n"));
    }
    // An instance's second value is the controller selector it runs on.
    Archive::ArrayIterator<IoMInstance> instances = Archive::arrayIterator(IoMInstance::kArrayId, databaseId);
    while (instances.next()) {
        if (isConverted(instances->secondValue()))
            lines.message(translated("IO Module Instance\n"));
    }
    Archive::ArrayIterator<Universe> universes = Archive::arrayIterator(Universe::kArrayId, databaseId);
    while (universes.next()) {
        if (isConverted(universes->controllerId()))
            lines.message(translated("Universe\n"));
    }

    // Target kinds 13 to 15 name a controller by its number.
    const auto namesConverted = [&](const FixOrGroupKey &key) {
        return key.kind() >= 13 && key.kind() <= 15 && isConverted(key.number());
    };
    Archive::ArrayIterator<Timeline> timelines = Archive::arrayIterator(Timeline::kArrayId, databaseId);
    while (timelines.next()) {
        for (const TimelineFragment &element : timelines->elements()) {
            for (const FixOrGroupKey &key : element.getTimelineEl().linkedRows) {
                if (namesConverted(key)) {
                    // One line for all timelines: the first use is enough.
                    lines.message(translated("Timeline\n"));
                    return;
                }
            }
        }
    }
}

// Before 621 (after 618): touch keys name the controller's own device, and
// touch actions on a station run on the device's owner.
void updateTouchKeysOfDevices(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<Trigger> triggers = Archive::arrayIteratorInContext(Trigger::kArrayId, databaseId);
    while (triggers.next()) {
        const Trigger &trigger = *triggers;
        const Archive::ObjectId triggerNumber = triggers.current()->objectId();
        const TriggerData &data = trigger.data();

        RDKey source = data.source();
        if (data.type() == TriggerData::Temperature)
            source = touchSourceKey(data);
        qint32 testConditionsOn = data.testConditionsOn();
        if (testConditionsOn == TriggerData::kDeviceOwner)
            testConditionsOn = TriggerData::kLocalController;
        if (!(source == data.source()) || testConditionsOn != data.testConditionsOn()) {
            auto edited = Archive::editObject<Trigger>(triggerNumber, databaseId);
            edited->data().setSource(source);
            edited->data().setTestConditionsOn(testConditionsOn);
        }

        for (const qint32 number : trigger.actionNumbers()) {
            const auto action = Archive::getObjectInContext<TriggerAction>(Archive::ObjectId(number), databaseId);
            if (!action)
                continue;
            const TriggerActionData &actionData = action->data();
            const quint8 targetType = actionData.target().type;
            if (!TriggerActionData::isTouchDeviceKind(actionData.type()) || targetType == kNoDevice
                || targetType == kOwnDevice || actionData.controller() == TriggerData::kDeviceOwner)
                continue;
            Archive::editObject<TriggerAction>(Archive::ObjectId(number), databaseId)
                ->data()
                .setController(TriggerData::kDeviceOwner);
        }
    }
}

// Before 618: touch keys without a device name the controller's own device.
void updateTouchKeysOfControllers(Archive::DatabaseId databaseId)
{
    Archive::ArrayIterator<Trigger> triggers = Archive::arrayIteratorInContext(Trigger::kArrayId, databaseId);
    while (triggers.next()) {
        const Trigger &trigger = *triggers;
        const Archive::ObjectId triggerNumber = triggers.current()->objectId();
        const TriggerData &data = trigger.data();

        if (isTouchTriggerKind(data.type())) {
            const RDKey source = touchSourceKey(data);
            if (!(source == data.source()))
                Archive::editObject<Trigger>(triggerNumber, databaseId)->data().setSource(source);
        }

        if (data.testConditionsOn() != TriggerData::kLocalController) {
            for (const qint32 number : trigger.conditionNumbers()) {
                const auto condition =
                    Archive::getObjectInContext<TriggerCondition>(Archive::ObjectId(number), databaseId);
                if (!condition || condition->data().type() != TriggerConditionData::kTouchButtonPressed
                    || condition->data().source().type != kNoDevice)
                    continue;
                const RDKey key{kOwnDevice, condition->data().source().number};
                Archive::editObject<TriggerCondition>(Archive::ObjectId(number), databaseId)->data().setSource(key);
            }
        }

        for (const qint32 number : trigger.actionNumbers()) {
            const auto action = Archive::getObjectInContext<TriggerAction>(Archive::ObjectId(number), databaseId);
            if (!action)
                continue;
            const TriggerActionData &actionData = action->data();
            if (!TriggerActionData::isTouchDeviceKind(actionData.type())
                || actionData.controller() == TriggerData::kAllControllers || actionData.target().type != kNoDevice)
                continue;
            const RDKey key{kOwnDevice, actionData.target().number};
            Archive::editObject<TriggerAction>(Archive::ObjectId(number), databaseId)->data().setTarget(key);
        }
    }
}

} // namespace

void fixupQivControllerAssignments(quint16 storedVersion, Archive::DatabaseId databaseId,
                                   const LegacyStreamedData &legacy, LoadFixupPrompts &prompts)
{
    if (storedVersion >= kTouchKeysCurrent)
        return;
    if (storedVersion >= kStationsAreDevices) {
        updateTouchKeysOfDevices(databaseId);
        return;
    }

    if (!legacy.touchStations.empty()) {
        const Conversions converted = convertStations(databaseId, legacy);
        repointTriggers(databaseId, converted);

        ConcatenatingMessageHandler lines;
        collectStationUses(databaseId, converted, lines);
        if (!lines.isEmpty()) {
            lines.prepend(translated(
                "This project contains QIV devices that have been set as controllers in the following areas: \n\n"));
            lines.message(translated("\nPlease contact support if you need to continue using this project."));
            prompts.showCritical(translated("Unsupported controller assignment"), lines.joined());
            throw Archive::archive_exception(Archive::archive_exception::kArrayLoadError, Archive::kNoObject,
                                             Archive::kNoArray, databaseId);
        }
    }
    updateTouchKeysOfControllers(databaseId);
}
