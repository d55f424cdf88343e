#include "components/lx_engine/appengine/UsageRebuild.h"

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/appengine/DeviceRegistration.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/MediaClipUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/ReferenceUpdates.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TimelineReferenceUpdates.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceControl.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/interface/InterfacePageSwitcher.h"
#include "components/lx_engine/interface/Station.h"
#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/DaliScene.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/IoMInstance.h"
#include "components/lx_engine/output/IoMTypeKey.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/output/IoModule.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/PixtureGroup.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Scene.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/CustomPreset.h"
#include "components/lx_engine/programming/DaysOfWeekTag.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/InteractionBinding.h"
#include "components/lx_engine/programming/IoMTriggerData.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/programming/Tag.h"
#include "components/lx_engine/programming/TagSet.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "components/lx_engine/programming/Trigger.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/programming/TriggerScript.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectRef.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

namespace UsageTracker {

namespace {

// Object numbers of the fixed objects of array 0.
constexpr Archive::ObjectId kProjectPropertiesObject = 0;
constexpr Archive::ObjectId kIoMTypeTrackerObject = 14;

// Visits every committed object of class T in its array, in ascending object
// number. A database without the array has no such objects.
template <class T, class Visit>
void forEachCommitted(Visit &&visit)
{
    if (!Archive::findArray(T::kArrayId))
        return;
    Archive::ArrayIterator<T> objects = Archive::arrayIterator(T::kArrayId);
    while (objects.next())
        visit(*objects);
}

// Takes a user number read from the project in a pool of UsageTracker.h.
// Only a free, in-range number is counted; a duplicate or out-of-range one
// is logged and the rebuild goes on.
void takeStoredNumber(const char *what, Archive::ArrayId array, qint32 object, quint32 number, bool moveHint,
                      qint32 owner)
{
    // 0 is "no number": always taken, never a duplicate worth reporting.
    if (number != 0)
        logRefusedTake(what, number, object, takeNumber(array, number, moveHint, owner));
}

// The number pool that `pools` holds for `owner`, made with `capacity` when
// missing (an existing pool stays).
NumberPool &poolOf(NumberPoolsByOwner &pools, qint32 owner, quint32 capacity)
{
    return pools.try_emplace(owner, capacity).first->second;
}

// The same rule for a pool held in a record member.
void takeStoredNumber(const char *what, NumberPool &pool, qint32 object, quint32 number, bool moveHint)
{
    logRefusedTake(what, number, object, takeInPool(pool, number, moveHint));
}

// One more than the highest of the numbers `numberOf` gives for the objects
// of class T (1 when there are none).
template <class T, class NumberOf>
qint32 nextNumberAfter(NumberOf &&numberOf)
{
    qint64 highest = 0;
    forEachCommitted<T>([&](const T &object) { highest = std::max<qint64>(highest, qint64(numberOf(object))); });
    return qint32(std::min<qint64>(highest + 1, std::numeric_limits<qint32>::max()));
}

// A 32-bit object number field that stores "none" as 0xFFFFFFFF.
qint32 objectField(quint32 value)
{
    return value == 0xFFFFFFFFu ? -1 : qint32(value);
}

// A 16-bit object reference widened to an object number (0xFFFF: none).
qint32 wordReference(quint16 value)
{
    return value == 0xFFFF ? -1 : qint32(value);
}

// ---- Parameter words of triggers, conditions and actions ----

quint16 low(qint32 word) { return quint16(quint32(word) & 0xFFFFu); }
quint16 high(qint32 word) { return quint16(quint32(word) >> 16); }
quint8 byteOf(qint32 word, int index) { return quint8(quint32(word) >> (8 * index)); }

// Where one 16-bit trigger-variable parameter of an action sits: the high or
// low half of parameter word P(word + 1).
struct VariableSlot
{
    int word;
    bool highHalf;
};

constexpr VariableSlot lo(int word) { return {word, false}; }
constexpr VariableSlot hi(int word) { return {word, true}; }

void variableReference(const TriggerActionData &data, VariableSlot slot)
{
    const qint32 word = data.parameter(slot.word);
    updateTriggerVariableUse(qint16(slot.highHalf ? high(word) : low(word)), true);
}

void variableReferences(const TriggerActionData &data, std::initializer_list<VariableSlot> slots)
{
    for (const VariableSlot slot : slots)
        variableReference(data, slot);
}

// The IO module that the project's IO-module type table gives for (kind,
// type index); -1 when there is none.
qint32 ioModuleOfType(quint32 kind, quint16 typeIndex)
{
    const Archive::ConstObjectPtr<IoMTypeTracker> tracker
        = Archive::getObject<IoMTypeTracker>(kIoMTypeTrackerObject);
    return tracker ? tracker->ownerOf(IoMTypeKey{kind, typeIndex}) : -1;
}

// The IO-module rule of triggers (16), conditions (17) and actions (18).
void recordIoModuleRule(Archive::ArrayId kind, qint32 user, quint16 typeIndex, qint32 instance)
{
    addUsage(40, ioModuleOfType(quint32(kind), typeIndex), kind, user);
    if (instance != -1) {
        addUsage(41, instance, kind, user);
        addFeatureUser(27);
    }
}

// Features 35, 25 and 26 of a content-target index.
void contentTargetFeatures(quint8 index)
{
    updateContentTargetFeatures(index, true);
}

// ---- Steps ----

void registerProjectProperties()
{
    const Archive::ConstObjectPtr<ProjectProperties> properties
        = Archive::getObject<ProjectProperties>(kProjectPropertiesObject);
    if (!properties)
        return;
    if (properties->isSimulationAudioOn())
        addFeatureUser(32);
    if (!properties->remoteSiteId().isEmpty())
        addFeatureUser(37);
    for (const qint32 element : properties->defaultLayoutProperties().backgroundElements())
        addBackgroundElementOwner(element, 0, 0);
}

void registerDaliInterfaceNumbers()
{
    std::vector<quint32> numbers;
    forEachCommitted<DaliInterface>([&](const DaliInterface &interface) { numbers.push_back(interface.number()); });
    registerDaliInterfaces(numbers);
}

void registerAllLayouts()
{
    std::vector<LayoutRegistration> layouts;
    forEachCommitted<Layout>([&](const Layout &layout) {
        LayoutRegistration entry;
        entry.layout = layout.objectId();
        entry.userNumber = layout.identity().number();
        entry.space = layout.space();
        entry.controllerLayout = isControllerLayout(layout.objectId());
        entry.backgroundElements = layout.properties().backgroundElements();
        layouts.push_back(std::move(entry));
    });
    registerLayouts(layouts);
}

void registerFixtures()
{
    if (const Archive::ObjectPtr<FixtureUsage> copy = editRecord<FixtureUsage>())
        copy->fixtureNumbers.reset();
    forEachCommitted<Fixture>([](const Fixture &fixture) { addFixture(fixture); });
}

void registerFixtureInstances()
{
    forEachCommitted<FixtureInstance>([](const FixtureInstance &instance) {
        addFixtureInstance(instance, layoutOfSpace(instance.location().spaceId()));
    });
}

void registerGroups()
{
    if (const Archive::ObjectPtr<GroupUsage> copy = editRecord<GroupUsage>())
        copy->groupNumbers.reset();
    forEachCommitted<Group>([](const Group &group) {
        const qint32 g = group.objectId();
        if (group.isModelGroup()) {
            // A rule block selects its fixtures itself; its number stays free.
            addFixtureModelGroup(group);
            return;
        }
        if (group.number() != 0)
            takeStoredNumber("group", 5, g, quint32(group.number()), true, kNoOwner);
        if (group.isUserGroup()) {
            for (const FixOrGroupKey &key : group.keys()) {
                if (key.kind() == FixOrGroupKey::kGroup)
                    addUsage(5, wordReference(key.number()), 5, g);
            }
        } else if (group.isSpaceGroup()) {
            const qint32 sampler = group.spacePixelMatrix();
            if (sampler != -1) {
                if (const Archive::ObjectPtr<FixtureSamplerUsage> copy = editRecord<FixtureSamplerUsage>())
                    copy->samplerUsers[sampler] = {5, g};
            }
        }
    });
}

void registerKinetPowerSupplies()
{
    if (const Archive::ObjectPtr<KinetPowerSupplyUsage> copy = editRecord<KinetPowerSupplyUsage>())
        copy->supplyNumbers.reset();
    forEachCommitted<KinetPowerSupply>([](const KinetPowerSupply &supply) {
        const qint32 s = supply.objectId();
        if (const quint32 number = supply.number(); number != 0) {
            updateKinetPowerSupplyNumber(number, s, true);
            takeStoredNumber("KiNET power supply", 21, s, number, true, kNoOwner);
        }
        updateKinetPowerSupplyAddress(supply.ipAddress(), s, true);
    });
}

void registerPixelMatrices()
{
    qint32 highest = 0;
    forEachCommitted<PixelMatrix>([&](const PixelMatrix &matrix) {
        highest = std::max(highest, qint32(std::min<quint32>(matrix.number(), 0x7FFFFFFE)));
        addFeatureUser(39);
    });
    if (const Archive::ObjectPtr<PixelMatrixUsage> copy = editRecord<PixelMatrixUsage>())
        copy->nextPixelMatrixNumber = highest + 1;
}

void registerCompositions()
{
    if (const Archive::ObjectPtr<CompositionUsage> copy = editRecord<CompositionUsage>())
        copy->compositionNumbersByController.clear();
    forEachCommitted<Composition>([](const Composition &composition) {
        const qint32 x = composition.objectId();
        const qint32 controller = composition.controller();
        if (const quint32 number = composition.number(); number != 0 && controller != -1) {
            if (const Archive::ObjectPtr<CompositionUsage> copy = editRecord<CompositionUsage>())
                takeStoredNumber("composition",
                                 poolOf(copy->compositionNumbersByController, controller, kNumberPoolCapacity), x,
                                 number, true);
        }
        updateCompositionController(x, controller, true);
        updateCompositionTargetFeatures(composition, true);
    });
}

void registerAdjustments()
{
    if (const Archive::ObjectPtr<AdjustmentUsage> copy = editRecord<AdjustmentUsage>())
        copy->adjustmentNumbersByComposition.clear();
    forEachCommitted<Adjustment>([](const Adjustment &adjustment) {
        const qint32 a = adjustment.objectId();
        // An adjustment belongs to a composition, held in its owner field.
        const qint32 composition = adjustment.controller();
        if (const quint32 number = adjustment.number(); number != 0 && composition != -1) {
            if (const Archive::ObjectPtr<AdjustmentUsage> copy = editRecord<AdjustmentUsage>())
                takeStoredNumber("adjustment",
                                 poolOf(copy->adjustmentNumbersByComposition, composition, kNumberPoolCapacity), a,
                                 number, false);
        }
        updateAdjustmentComposition(a, composition, true);
    });
}

void registerStaticScenes()
{
    if (const Archive::ObjectPtr<StaticSceneUsage> copy = editRecord<StaticSceneUsage>())
        copy->staticSceneNumbers.reset();
    forEachCommitted<StaticScene>([](const StaticScene &scene) {
        const qint32 s = scene.objectId();
        if (scene.number() != 0)
            takeStoredNumber("static scene", 6, s, scene.number(), false, kNoOwner);
        addUsage(54, scene.playbackGroup(), 6, s);
        addFeatureUser(6);
    });
}

void registerSpaces()
{
    if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>())
        copy->spaceNumbers.reset();
    forEachCommitted<Space>([](const Space &space) {
        const qint32 s = space.objectId();
        takeStoredNumber("space", 45, s, space.number(), true, kNoOwner);
        addSpace(s, space.parentSpace(), space.pixelMatrix());
    });
}

// Element `e` of timeline `t`: its targets, its content reference, the
// features of its type and its composition.
void registerTimelineElement(qint32 t, qint32 e, const TimelineEl &element)
{
    for (const FixOrGroupKey &target : element.linkedRows)
        updateTimelineTarget(target.value(), t, e, true);
    replaceTimelineReference(t, e, nullptr, &element);
    switch (element.preset.type()) {
    case PresetVariant::DirectColour:
        addFeatureUser(38);
        break;
    case PresetVariant::Recording:
        addFeatureUser(47);
        break;
    case PresetVariant::LiveVideo:
        addFeatureUser(29);
        break;
    default:
        break;
    }
}

void registerTimelines()
{
    if (const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>())
        copy->timelineNumbers.reset();
    forEachCommitted<Timeline>([](const Timeline &timeline) {
        const qint32 t = timeline.objectId();
        takeStoredNumber("timeline", 14, t, timeline.number(), true, kNoOwner);
        timeline.forEachElement(
            [&](qint32 e) { registerTimelineElement(t, e, timeline.element(e)); });
        updateTimelineTimeSource(timeline.options().timeSource(), t, true);
        addUsage(54, timeline.playbackGroup(), 14, t);
    });
}

void registerIoModules()
{
    forEachCommitted<IoModule>([](const IoModule &module) {
        addFeatureUser(27);
        addIoModule(module); // with the module's instance-number pool
    });
}

void registerIoModuleInstances()
{
    forEachCommitted<IoMInstance>([](const IoMInstance &instance) {
        const qint32 i = instance.objectId();
        const qint32 module = instance.module();
        addUsage(40, module, 41, i);
        if (module != -1 && numberPool(41, module).isFound())
            takeStoredNumber("IO-module instance", 41, i, instance.number(), false, module);
        for (auto value = instance.values().cbegin(); value != instance.values().cend(); ++value)
            updateIoPropertyFeatures(value.value(), QVariant());
    });
}

void registerTriggers()
{
    if (const Archive::ObjectPtr<TriggerUsage> copy = editRecord<TriggerUsage>())
        copy->triggerNumbers.reset();
    forEachCommitted<Trigger>([](const Trigger &trigger) {
        const qint32 n = trigger.objectId();
        const TriggerData &data = trigger.data();
        takeStoredNumber("trigger", 16, n, trigger.userId().number(), true, kNoOwner);
        addTriggerController(data.controller(), 16, n);
        addTriggerConditionController(data.testConditionsOn(), n);
        switch (data.type()) {
        case 2:
        case 3:
        case 4:
        case 5:
            addUsage(14, data.parameter(0), 16, n);
            addUsage(54, data.playbackGroup(), 16, n);
            break;
        case 9:
        case 10:
            addFeatureUser(9);
            break;
        case 11:
            addFeatureUser(10);
            break;
        case 12:
            addFeatureUser(14);
            break;
        case 13:
        case 35:
            addFeatureUser(15);
            break;
        case 14:
            addFeatureUser(11);
            break;
        case 15:
            addFeatureUser(13);
            break;
        case 16:
            addFeatureUser(5);
            updateDaliCommandFeature(byteOf(data.parameter(1), 0), true);
            break;
        case 17:
        case 18:
        case 39:
        case 40:
        case 41:
            addFeatureUser(5);
            break;
        case 19:
        case 20:
            addFeatureUser(17);
            break;
        case 21:
            addFeatureUser(16);
            break;
        case 22:
        case 23:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
            addRemoteDeviceReference(data.source().type, 16, n);
            addFeatureUser(8);
            break;
        case 30:
            addFeatureUser(23);
            break;
        case 31:
        case 32:
            addUsage(6, data.parameter(0), 16, n);
            addUsage(54, data.playbackGroup(), 16, n);
            addFeatureUser(6);
            break;
        case 33:
            recordIoModuleRule(16, n, data.ioModuleTypeIndex(), data.ioModuleInstance());
            break;
        case 34:
            addFeatureUser(29);
            break;
        case 36:
            addFeatureUser(37);
            break;
        case 37:
        case 38:
            addFeatureUser(48);
            break;
        default:
            break;
        }
        addUsage(12, data.daliInterface(), 16, n);
    });
}

void registerConditions()
{
    forEachCommitted<TriggerCondition>([](const TriggerCondition &condition) {
        const qint32 n = condition.objectId();
        const TriggerConditionData &data = condition.data();
        const auto &p = data.parameters();
        switch (data.type()) {
        case 0:
        case 1:
            addUsage(14, p[0], 17, n);
            addUsage(54, data.playbackGroupId(), 17, n);
            break;
        case 5:
            addUsage(29, p[0], 17, n);
            addFeatureUser(19);
            break;
        case 6:
        case 7:
        case 8:
            addFeatureUser(9);
            break;
        case 9:
        case 19:
            addFeatureUser(15);
            break;
        case 10:
            addRemoteDeviceReference(data.source().type, 17, n);
            addFeatureUser(17);
            break;
        case 11:
            addRemoteDeviceReference(data.source().type, 17, n);
            addFeatureUser(16);
            break;
        case 21:
            addRemoteDeviceReference(data.source().type, 17, n);
            addFeatureUser(8);
            break;
        case 12:
            addFeatureUser(21);
            break;
        case 13:
        case 14:
            addUsage(12, data.daliInterfaceId(), 17, n);
            addFeatureUser(5);
            break;
        case 15:
            addUsage(6, p[0], 17, n);
            addUsage(54, data.playbackGroupId(), 17, n);
            break;
        case 16:
            recordIoModuleRule(17, n, data.ioModuleTypeWord(), data.ioModuleFlags());
            break;
        case 17:
            addFeatureUser(29);
            break;
        case 18:
            addUniverseKindFeature(low(p[0]));
            break;
        case 20:
            addFeatureUser(37);
            break;
        case 22:
            addFeatureUser(48);
            break;
        default:
            break;
        }
    });
}

// The DALI actions (24 to 28 and 40): the command kind and the variables of
// the macro values, in their stored order.
void registerDaliActionVariables(const TriggerActionData &data, qint32 type)
{
    static constexpr VariableSlot kValues[] = {hi(3), lo(4), hi(4), lo(5), hi(5), lo(6), hi(6), lo(7), hi(7), hi(8)};
    const quint8 commandKind = byteOf(data.parameter(1), 0);
    std::size_t next = 0;
    auto take = [&](int count) {
        for (int i = 0; i < count && next < std::size(kValues); ++i)
            variableReference(data, kValues[next++]);
    };
    if (type == 26) {
        updateDaliCommandFeature(commandKind, true);
        take(commandKind == 10 ? 2 : 1);
    } else {
        take(type == 24 || type == 25 ? 3 : 1);
    }
    switch (commandKind) {
    case 7:
        take(6);
        break;
    case 8:
        take(1);
        break;
    case 9:
        take(5);
        break;
    default:
        break;
    }
}

void registerActions()
{
    forEachCommitted<TriggerAction>([](const TriggerAction &action) {
        const qint32 n = action.objectId();
        const TriggerActionData &data = action.data();
        const qint32 type = data.type();
        addTriggerController(data.controller(), 18, n);
        switch (type) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 8:
        case 9:
            addUsage(14, data.parameter(0), 18, n);
            variableReference(data, lo(1));
            if (type == 0)
                addUsage(54, data.releaseSettings().group, 18, n);
            if (type == 8)
                variableReference(data, lo(3));
            if (type == 9)
                variableReference(data, hi(2));
            break;
        case 3:
            addUsage(54, data.releaseSettings().group, 18, n);
            break;
        case 10:
            addUsage(16, data.parameter(0), 18, n);
            variableReference(data, lo(1));
            break;
        case 11:
            addUsage(29, data.parameter(0), 18, n);
            addFeatureUser(19);
            break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 17: {
            const bool rgb = type >= 16;
            const quint16 targetKind = rgb ? low(data.parameter(0)) : byteOf(data.parameter(0), 0);
            if (targetKind == 3)
                addUsage(5, wordReference(high(data.parameter(0))), 18, n);
            if (rgb)
                variableReferences(data, {lo(4), lo(3), hi(6), lo(7), hi(7), lo(6), lo(8), hi(0)});
            else
                variableReferences(data, {lo(2), lo(3), lo(5), lo(7)});
            if (targetKind == 4)
                contentTargetFeatures(rgb ? byteOf(data.parameter(1), 0) : byteOf(data.parameter(0), 1));
            break;
        }
        case 18:
            variableReferences(data, {lo(0), hi(0)});
            break;
        case 19:
            addFeatureUser(12);
            break;
        case 20:
            addFeatureUser(10);
            break;
        case 21:
            variableReferences(data, {hi(2), lo(3)});
            addFeatureUser(14);
            break;
        case 22:
            addFeatureUser(11);
            break;
        case 23:
            variableReferences(data, {lo(0), lo(1), lo(2)});
            addFeatureUser(9);
            break;
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 40:
            addUsage(12, data.daliInterface(), 18, n);
            addFeatureUser(5);
            registerDaliActionVariables(data, type);
            break;
        case 29:
            addFeatureUser(13);
            break;
        case 30:
            variableReferences(data, {lo(0), lo(1), lo(2)});
            addFeatureUser(16);
            break;
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 37:
        case 53:
            addRemoteDeviceReference(data.target().type, 18, n);
            switch (type) {
            case 31:
                variableReferences(data, {lo(2), hi(0), lo(3)});
                break;
            case 32:
                variableReferences(data, {lo(0), hi(0)});
                break;
            case 33:
                variableReferences(data, {hi(0), lo(0)});
                break;
            case 34:
                variableReferences(data, {hi(0), lo(2)});
                break;
            case 36:
                variableReferences(data, {hi(0), lo(1)});
                break;
            default: // 35, 37, 53
                variableReference(data, hi(0));
                break;
            }
            addFeatureUser(8);
            break;
        case 38:
            addFeatureUser(21);
            break;
        case 39:
            variableReferences(data, {lo(0), lo(2), lo(4), lo(5)});
            addFeatureUser(23);
            break;
        case 41:
        case 42:
        case 43:
            addUsage(6, data.parameter(0), 18, n);
            if (type == 41)
                addUsage(54, data.releaseSettings().group, 18, n);
            variableReference(data, lo(1));
            addFeatureUser(6);
            break;
        case 44:
            variableReference(data, hi(0));
            variableReference(data, byteOf(data.parameter(1), 0) == 1 ? lo(4) : hi(3));
            variableReferences(data, {lo(5), hi(5), hi(8)});
            contentTargetFeatures(quint8(low(data.parameter(0))));
            break;
        case 45:
            variableReferences(data, {hi(0), hi(2), lo(4), lo(6)});
            contentTargetFeatures(quint8(low(data.parameter(0))));
            break;
        case 46:
            recordIoModuleRule(18, n, data.ioModuleType(), data.ioModuleInstance());
            break;
        case 47:
            addUniverseKindFeature(low(data.parameter(0)));
            break;
        case 49:
            variableReference(data, hi(0));
            addFeatureUser(32);
            break;
        case 50:
            variableReference(data, lo(0));
            break;
        case 51:
        case 52:
        case 55:
            addFeatureUser(37);
            break;
        case 56:
            addUsage(12, data.daliInterface(), 18, n);
            addFeatureUser(5);
            variableReferences(data, {hi(2), hi(3)});
            break;
        case 57:
            addRemoteDeviceReference(data.target().type, 18, n);
            variableReference(data, hi(0));
            addFeatureUser(16);
            break;
        case 58:
            variableReferences(data, {hi(0), lo(1), lo(2)});
            addFeatureUser(3);
            break;
        default: // 6, 7, 12, 48, 54 and unknown kinds
            break;
        }
    });
}

// Features 18 (trigger variables) and 31 (trigger controller editing) in use
// but disabled in the project are switched to Enabled.
void enableUsedTriggerFeatures()
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> usage = record<GuiFeatureUsage>();
    const Archive::ConstObjectPtr<GuiFeatures> features = Archive::getObject<GuiFeatures>(GuiFeatures::kObjectId);
    if (!usage || !features)
        return;
    for (const qint32 feature : {18, 31}) {
        if (usage->featureUsers.count(feature) == 0 || features->state(feature) != GuiFeatures::Disabled)
            continue;
        if (const Archive::ObjectPtr<GuiFeatures> copy = Archive::editObject<GuiFeatures>(GuiFeatures::kObjectId))
            copy->setState(feature, GuiFeatures::Enabled);
    }
}

void registerObjectFolders()
{
    forEachCommitted<ObjectFolder>([](const ObjectFolder &folder) {
        const qint32 f = folder.objectId();
        for (const Archive::ObjectTag &item : folder.members()) {
            const qint32 object = item.objectNumber();
            switch (item.arrayId()) {
            case 6:
                setStaticSceneFolder(object, f);
                break;
            case 7:
                setMediaClipFolder(object, f);
                break;
            case 10:
                setCustomPresetFolder(object, f);
                break;
            case 55:
                setDmxRecordingFolder(object, f);
                break;
            default:
                break;
            }
        }
    });
}

void registerInterfaceConfigurations()
{
    qint32 highest = 0;
    forEachCommitted<InterfaceConfiguration>([&](const InterfaceConfiguration &configuration) {
        const qint32 g = configuration.objectId();
        highest = std::max(highest, qint32(std::min<quint32>(configuration.number(), 0x7FFFFFFE)));
        for (int slot = 0; slot < 4; ++slot) {
            const qint32 font = objectField(configuration.font(slot));
            if (font == -1)
                continue;
            if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
                copy->interfaceOfObject[font] = g;
        }
        addFeatureUser(8);
    });
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        copy->nextInterfaceNumber = highest + 1;
}

void registerInterfacePages()
{
    forEachCommitted<InterfacePage>([](const InterfacePage &page) {
        const qint32 p = page.objectId();
        const qint32 configuration = objectField(page.configurationId());
        if (configuration != -1) {
            if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
                takeStoredNumber("interface page",
                                 poolOf(copy->pageNumbersByInterface, configuration, kNumberPoolCapacity), p,
                                 page.identity().number(), false);
        }
        if (const qint32 link = objectField(page.pageSwitcherId()); link != -1)
            updatePageLink(link, p, true);
        for (const quint32 controlId : page.controlIds()) {
            const Archive::ConstObjectPtr<InterfaceControl> control
                = Archive::getObject<InterfaceControl>(objectField(controlId));
            if (control && configuration != -1)
                addControlName(configuration, control->controlKey(), control->objectId());
        }
    });
}

void registerPageSwitchers()
{
    forEachCommitted<InterfacePageSwitcher>([](const InterfacePageSwitcher &switcher) {
        const qint32 owner = objectField(switcher.configurationId());
        if (owner == -1)
            return;
        if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
            takeStoredNumber("page switcher", poolOf(copy->switcherNumbersByOwner, owner, kNumberPoolCapacity),
                             switcher.objectId(), switcher.identity().number(), false);
    });
}

void registerTags()
{
    if (const Archive::ObjectPtr<TagUsage> copy = editRecord<TagUsage>()) {
        copy->tagSetNumbers.reset();
        copy->tagNumbersByTagSet.clear();
        copy->tagSetOfTag.clear();
        copy->taggedObjects.clear();
        copy->tagBitsetsA.clear();
        copy->tagBitsetsB.clear();
        copy->weekdayTags.fill(-1);
    }
    forEachCommitted<TagSet>([](const TagSet &tagSet) {
        const qint32 s = tagSet.objectId();
        takeStoredNumber("tag set", 46, s, tagSet.identity().number(), true, kNoOwner);
        if (const Archive::ObjectPtr<TagUsage> copy = editRecord<TagUsage>()) {
            poolOf(copy->tagNumbersByTagSet, s, kNumberPoolCapacity);
            ++copy->tagSetTypeCounts[tagSet.kind()];
        }
        for (const qint32 tagNumber : tagSet.entries()) {
            const Archive::ConstObjectPtr<Tag> tag = Archive::getObject<Tag>(tagNumber);
            if (!tag)
                continue;
            const Archive::ConstObjectPtr<DaysOfWeekTag> days(tag);
            registerTag(tagNumber, s, tag->identity().number(), days ? qint32(days->days()) : -1);
        }
    });
}

void registerScenes()
{
    if (const Archive::ObjectPtr<SceneUsage> copy = editRecord<SceneUsage>())
        copy->sceneNumbers.reset();
    forEachCommitted<Scene>([](const Scene &scene) {
        const qint32 s = scene.objectId();
        if (const quint32 number = scene.userObjectId().number(); number != 0)
            takeStoredNumber("scene", 48, s, number, true, s);
        registerScene(scene);
        const quint8 kind = scene.sceneSetting();
        if ((kind == 1 || kind == 2) && scene.sceneReference() != -1) {
            if (const Archive::ObjectPtr<TimelineUsage> copy = editRecord<TimelineUsage>())
                copy->sceneOfTimeline.try_emplace(scene.sceneReference(), s);
        }
    });
}

void registerStations()
{
    if (const Archive::ObjectPtr<StationUsage> copy = editRecord<StationUsage>())
        copy->stationNumbers.reset();
    forEachCommitted<Station>([](const Station &station) {
        const qint32 s = station.objectId();
        takeStoredNumber("station", 50, s, station.identity().number(), true, s);
        const qint32 space = station.location().spaceId();
        if (space == -1)
            return;
        if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>()) {
            UsageBitset &bits = copy->spaceMembers[space][50];
            if (!setBit(bits, std::size_t(s)))
                debugPrintf("Usage tracker: station %d does not fit the members of space %d\n", s, space);
        }
    });
}

void registerPlaybackGroups()
{
    if (const Archive::ObjectPtr<PlaybackGroupUsage> copy = editRecord<PlaybackGroupUsage>())
        copy->playbackGroupNumbers.reset();
    forEachCommitted<PlaybackGroup>([](const PlaybackGroup &group) {
        takeStoredNumber("playback group", 54, group.objectId(), quint32(group.number()), true, kNoOwner);
    });
}

} // namespace

void activateProject()
{
    ensureUsageObjects();                                               // 1
    registerProjectProperties();                                        // 2, 3
    rebuildFunctionUsage();                                             // 4
    registerDaliInterfaceNumbers();                                     // 5
    rebuildControllerUsage();                                           // 6
    registerAllLayouts();                                               // 7
    forEachCommitted<FixtureModel>([](const FixtureModel &model) { addFixtureModel(model); });
    registerFixtures();                                                 // 9, 10
    registerFixtureInstances();                                         // 11
    forEachCommitted<PixtureContainer>([](const PixtureContainer &c) { addPixtureContainer(c); });
    registerGroups();                                                   // 13, 14
    registerKinetPowerSupplies();                                       // 15
    forEachCommitted<DaliScene>([](const DaliScene &) { addFeatureUser(5); });
    registerPixelMatrices();                                            // 17
    forEachCommitted<PixtureGroup>([](const PixtureGroup &group) { addPixtureGroup(group); });
    registerCompositions();                                             // 19
    registerAdjustments();                                              // 20
    const qint32 nextClip = nextNumberAfter<MediaClip>([](const MediaClip &clip) { return clip.number(); });
    if (const Archive::ObjectPtr<MediaClipUsage> copy = editRecord<MediaClipUsage>())
        copy->nextMediaClipNumber = nextClip;                           // 21
    registerStaticScenes();                                             // 22
    registerSpaces();                                                   // 23
    registerTimelines();                                                // 24, 25
    const qint32 nextFont = nextNumberAfter<FontData>([](const FontData &font) { return font.identity().number(); });
    if (const Archive::ObjectPtr<FontUsage> copy = editRecord<FontUsage>())
        copy->nextFontNumber = nextFont;                                // 26
    registerIoModules();                                                // 27
    registerIoModuleInstances();                                        // 28
    registerTriggers();                                                 // 29
    registerConditions();                                               // 30
    registerActions();                                                  // 31
    enableUsedTriggerFeatures();                                        // 32
    registerObjectFolders();                                            // 33
    forEachCommitted<ProjectReplication>([](const ProjectReplication &replication) {
        if (replication.objectId() != 0)
            addFeatureUser(30);                                         // 34
    });
    forEachCommitted<Universe>([](const Universe &universe) { addUniverse(universe); });
    forEachCommitted<RemoteDevice>([](const RemoteDevice &device) { addRemoteDevice(device); });
    forEachCommitted<ThirdPartyDevice>([](const ThirdPartyDevice &device) { addThirdPartyDevice(device); });
    forEachCommitted<CustomPreset>([](const CustomPreset &) { addFeatureUser(20); });
    const qint32 nextScript = nextNumberAfter<TriggerScript>(
        [](const TriggerScript &script) { return script.identity().number(); });
    forEachCommitted<TriggerScript>([](const TriggerScript &) { addFeatureUser(19); });
    if (const Archive::ObjectPtr<TriggerScriptUsage> copy = editRecord<TriggerScriptUsage>())
        copy->nextTriggerScriptNumber = nextScript;                     // 39
    registerInterfaceConfigurations();                                  // 40
    const qint32 nextInterfaceFont
        = nextNumberAfter<InterfaceFont>([](const InterfaceFont &font) { return font.serial(); });
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        copy->nextInterfaceFontNumber = nextInterfaceFont;              // 41
    registerInterfacePages();                                           // 42
    registerPageSwitchers();                                            // 43
    registerTags();                                                     // 44
    registerScenes();                                                   // 45
    registerStations();                                                 // 46
    forEachCommitted<InteractionBinding>([](const InteractionBinding &) { addFeatureUser(46); });
    registerPlaybackGroups();                                           // 48
    forEachCommitted<DmxRecording>([](const DmxRecording &recording) {
        addDmxRecording(recording.objectId(), recording.recordingId()); // 49
    });
}

} // namespace UsageTracker
