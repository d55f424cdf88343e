#include "components/lx_engine/programming/TriggerFixups.h"

#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <array>

namespace {

using TriggerParameterWord::byte;
using TriggerParameterWord::setByte;
using TriggerParameterWord::setHigh;
using TriggerParameterWord::setLow;

// Version gates.
constexpr quint16 kPageReferencesVersion = 59;
constexpr quint16 kCompositionReferencesVersion = 84;
constexpr quint16 kTriggerUserNumbersVersion = 533;
constexpr quint16 kTriggerDaliInputVersion = 156;
constexpr quint16 kTriggerListsVersion = 154;
constexpr quint16 kContentTargetsVersion = 200;
constexpr quint16 kDaliCommandSetsVersion = 156;
constexpr quint16 kDaliQueryVersion = 265;
constexpr quint16 kDaliBroadcastLastVersion = 708;

constexpr int kDaliInputTriggerKind = 16;
constexpr qint32 kNoGroup = -1;
constexpr quint8 kNoDaliAddress = 255;

// Parameter indexes.
enum : int { P1 = 0, P2, P3, P4, P5, P6 };

using Params = std::array<qint32, TriggerActionData::kParameterCount>;

bool namesAdditionalTarget(quint8 target)
{
    return target >= 2 && target <= 7;
}

bool isCustomDaliCommandSet(quint8 set)
{
    return set == 3 || set == 4;
}

bool isQivStation(quint8 deviceType)
{
    return deviceType == 116 || deviceType == 117 || deviceType == 118;
}

// The versions whose touch device actions may hold a device-number variable
// on a device that cannot take one.
bool touchVariablesNeedCheck(quint16 v)
{
    return v < 623 || (v >= 650 && v < 660) || (v >= 680 && v <= 686);
}

// Clears the device-number variable where TriggerActionData::
// deviceNumberVariable reads it for the touch device kinds.
void clearTouchDeviceVariable(qint32 kind, Params &p)
{
    constexpr quint16 kNone = TriggerActionData::kNoVariable;
    switch (kind) {
    case TriggerActionData::kSetTouchControlValue:
        setLow(p[P4], kNone);
        break;
    case TriggerActionData::kSetTouchControlCaption:
        setLow(p[P1], kNone);
        break;
    case TriggerActionData::kSetTouchPage:
        setLow(p[P3], kNone);
        break;
    case TriggerActionData::kSetScreenBrightness:
        setLow(p[P2], kNone);
        break;
    case TriggerActionData::kSetTouchControlState:
    case TriggerActionData::kDisableTouchDevice:
    case TriggerActionData::kLockTouchDevice:
    case TriggerActionData::kSetTouchButtonPressed:
        setHigh(p[P1], kNone);
        break;
    default:
        break;
    }
}

// Start Timeline (kind 0) and Start Scene (kind 41): a release filter needs
// one of the two playback bits and at most one of the three scope values.
quint8 repairedReleaseFilter(qint32 kind, quint8 filter)
{
    if ((filter & 0x03) == 0)
        filter = quint8(filter | (kind == TriggerActionData::kStartTimeline ? 0x01 : 0x02));
    const quint8 scope = filter & 0x1C;
    if (scope != 0 && scope != 0x04 && scope != 0x08 && scope != 0x10)
        filter = quint8((filter & 0x03) | 0x10);
    return filter;
}

struct ActionFlags
{
    bool &additionalTargets;
    bool &customDaliCommands;
};

// The parameters `action` should have after the fix-ups of its kind.
Params repairedParameters(quint16 v, Archive::DatabaseId db, const TriggerAction &action,
                          const TriggerNumbersByUserNumber &triggerNumbers, const LegacyStreamedData &legacy,
                          ActionFlags flags)
{
    const TriggerActionData &data = action.data();
    const qint32 kind = data.type();
    Params p = data.parameters();

    switch (kind) {
    case TriggerActionData::kStartTimeline:
    case TriggerActionData::kStartScene: {
        setByte(p[P4], 0, repairedReleaseFilter(kind, byte(p[P4], 0)));
        const qint32 group = p[P5];
        if (group != kNoGroup && (group < 0 || !Archive::getObjectInContext<PlaybackGroup>(quint32(group), db)))
            p[P5] = kNoGroup;
        break;
    }
    case TriggerActionData::kEnqueueTrigger:
        if (v < kTriggerUserNumbersVersion) {
            const auto reference = legacy.legacyTriggerReferences.find(action.objectId());
            if (reference != legacy.legacyTriggerReferences.end()) {
                const auto trigger = triggerNumbers.find(reference->second);
                if (trigger != triggerNumbers.end())
                    p[P1] = qint32(trigger->second);
            }
        }
        break;
    case TriggerActionData::kMasterIntensity:
    case TriggerActionData::kIncreaseIntensity:
    case TriggerActionData::kDecreaseIntensity:
        if (v < kContentTargetsVersion && byte(p[P1], 0) == 4 && namesAdditionalTarget(byte(p[P2], 0)))
            flags.additionalTargets = true;
        break;
    case TriggerActionData::kSetRgb:
    case TriggerActionData::kClearRgb:
        if (v < kContentTargetsVersion && byte(p[P5], 2) == 4 && namesAdditionalTarget(byte(p[P2], 0)))
            flags.additionalTargets = true;
        break;
    case TriggerActionData::kTransitionTarget:
    case TriggerActionData::kSetContentTargetBlur:
        if (v < kContentTargetsVersion && namesAdditionalTarget(byte(p[P2], 0)))
            flags.additionalTargets = true;
        break;
    case TriggerActionData::kSendDaliCommand: {
        const quint8 commandSet = byte(p[P1], 3);
        if (v < kDaliCommandSetsVersion && isCustomDaliCommandSet(commandSet))
            flags.customDaliCommands = true;
        if (v < kDaliQueryVersion && commandSet == 10 && byte(p[P2], 0) == kNoDaliAddress)
            setByte(p[P2], 0, 0);
        if (v <= kDaliBroadcastLastVersion && commandSet == 2 && byte(p[P2], 0) != kNoDaliAddress) {
            const quint8 command = byte(p[P2], 2);
            if (command < 16 || command > 30)
                setByte(p[P2], 0, kNoDaliAddress);
        }
        break;
    }
    default:
        if (TriggerActionData::isTouchDeviceKind(kind) && touchVariablesNeedCheck(v)) {
            const std::optional<quint16> variable = data.deviceNumberVariable();
            if (variable && *variable != TriggerActionData::kNoVariable && !isQivStation(data.target().type))
                clearTouchDeviceVariable(kind, p);
        }
        break;
    }
    return p;
}

void setParameters(TriggerActionData &data, const Params &p)
{
    for (int i = 0; i < TriggerActionData::kParameterCount; ++i)
        data.setParameter(i, p[std::size_t(i)]);
}

// Repairs the list entries of `triggerId` read from array T: a number
// without an object is removed from the trigger's list (through `remove`),
// an object that names another trigger is given to this one.
template <class T, class Remove>
void repairList(Archive::DatabaseId db, quint32 triggerId, const std::vector<qint32> &numbers, Remove remove)
{
    for (const qint32 number : numbers) {
        const Archive::ConstObjectPtr<T> item =
            number >= 0 ? Archive::getObjectInContext<T>(quint32(number), db) : Archive::ConstObjectPtr<T>();
        if (!item) {
            Archive::ObjectPtr<Trigger> trigger = Archive::editObject<Trigger>(triggerId, db);
            if (trigger)
                remove(*trigger, number);
        } else if (item->triggerNumber() != qint32(triggerId)) {
            Archive::ObjectPtr<T> edited = Archive::editObject<T>(quint32(number), db);
            if (edited)
                edited->setTriggerNumber(qint32(triggerId));
        }
    }
}

} // namespace

void fixupInterfacePageActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                               const LegacyStreamedData &legacy)
{
    if (storedVersion >= kPageReferencesVersion)
        return;
    for (const auto &[actionId, pageId] : legacy.pageReferences) {
        if (pageId < 0)
            continue;
        const auto page = Archive::getObjectInContext<InterfacePage>(quint32(pageId), databaseId);
        const auto action = Archive::getObjectInContext<TriggerAction>(actionId, databaseId);
        if (!page || !action)
            continue;
        const auto pageNumber = qint32(page->identity().number());
        if (action->data().parameter(P1) == pageNumber)
            continue;
        Archive::editObject<TriggerAction>(actionId, databaseId)->data().setParameter(P1, pageNumber);
    }
}

void fixupCompositionActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                             const LegacyStreamedData &legacy)
{
    if (storedVersion >= kCompositionReferencesVersion)
        return;
    for (const auto &[actionId, compositionId] : legacy.compositionReferences) {
        if (compositionId < 0)
            continue;
        const auto composition = Archive::getObjectInContext<Composition>(quint32(compositionId), databaseId);
        const auto action = Archive::getObjectInContext<TriggerAction>(actionId, databaseId);
        if (!composition || !action)
            continue;
        const auto compositionNumber = qint32(composition->number());
        if (action->data().controller() == composition->controller()
            && action->data().parameter(P1) == compositionNumber)
            continue;
        Archive::ObjectPtr<TriggerAction> edited = Archive::editObject<TriggerAction>(actionId, databaseId);
        edited->data().setController(composition->controller());
        edited->data().setParameter(P1, compositionNumber);
    }
}

void fixupTriggers(quint16 storedVersion, Archive::DatabaseId databaseId, TriggerNumbersByUserNumber &triggerNumbers,
                   bool &customDaliCommandsUsed)
{
    if (storedVersion >= kTriggerUserNumbersVersion)
        return;
    // As the load transaction sees them: earlier steps may have edited them.
    Archive::ArrayIterator<Trigger> triggers = Archive::arrayIteratorInContext(Trigger::kArrayId, databaseId);
    while (triggers.next()) {
        const Trigger &trigger = *triggers;
        const quint32 triggerId = trigger.objectId();
        triggerNumbers[quint16(trigger.userId().number())] = triggerId;

        if (storedVersion < kTriggerDaliInputVersion && trigger.data().type() == kDaliInputTriggerKind
            && isCustomDaliCommandSet(byte(trigger.data().parameter(P2), 0)))
            customDaliCommandsUsed = true;

        if (storedVersion < kTriggerListsVersion) {
            repairList<TriggerCondition>(databaseId, triggerId, trigger.conditionNumbers(),
                                         [](Trigger &t, qint32 number) { t.removeConditionNumber(number); });
            repairList<TriggerAction>(databaseId, triggerId, trigger.actionNumbers(),
                                      [](Trigger &t, qint32 number) { t.removeActionNumber(number); });
        }
    }
}

void fixupTriggerActions(quint16 storedVersion, Archive::DatabaseId databaseId,
                         const TriggerNumbersByUserNumber &triggerNumbers, bool &additionalTargetsUsed,
                         bool &customDaliCommandsUsed, const LegacyStreamedData &legacy)
{
    // As the load transaction sees them, so that the parameters written back
    // keep what earlier steps (the page and composition references) set.
    Archive::ArrayIterator<TriggerAction> actions =
        Archive::arrayIteratorInContext(TriggerAction::kArrayId, databaseId);
    while (actions.next()) {
        const TriggerAction &action = *actions;
        const Params repaired = repairedParameters(storedVersion, databaseId, action, triggerNumbers, legacy,
                                                   ActionFlags{additionalTargetsUsed, customDaliCommandsUsed});
        if (repaired == action.data().parameters())
            continue;
        Archive::ObjectPtr<TriggerAction> edited = Archive::editObject<TriggerAction>(action.objectId(), databaseId);
        if (edited)
            setParameters(edited->data(), repaired);
    }
}
