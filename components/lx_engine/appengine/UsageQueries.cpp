#include "components/lx_engine/appengine/UsageQueries.h"

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/appengine/UsersMapRecords.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/ThirdPartyDevices.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "components/lx_engine/third_party_devices/advatek/DeviceConfig.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace UsageTracker {

namespace {

constexpr qint32 kStaticSceneArray = 6;
constexpr qint32 kMediaClipArray = 7;
constexpr qint32 kCustomPresetArray = 10;
constexpr qint32 kTriggerArray = 16;
constexpr qint32 kTriggerActionArray = 18;
constexpr qint32 kPlaybackGroupArray = 54;
constexpr qint32 kDmxRecordingArray = 55;
constexpr Archive::ArrayId kSpaceMembersOfSpaces = 45;
constexpr quint8 kTouchControllerType = 3;
constexpr int kInterfaceFontSlots = 4;

// The entry of `key` in the map `member` of the record read in `view`, kept
// alive by the handle; the shared empty instance when absent.
template <class Record, class Map>
UsageHandle<typename Map::mapped_type> entryOf(View view, Map Record::*member, const typename Map::key_type &key)
{
    using Handle = UsageHandle<typename Map::mapped_type>;
    const Archive::ConstObjectPtr<Record> read = record<Record>(view);
    if (!read)
        return Handle();
    const Map &map = read.get()->*member;
    const auto found = map.find(key);
    return found == map.end() ? Handle() : Handle(read, &found->second);
}

// The value of `key` in the map `member`, or `absent`.
template <class Record, class Map>
typename Map::mapped_type valueOf(View view, Map Record::*member, const typename Map::key_type &key,
                                  const typename Map::mapped_type &absent)
{
    const Archive::ConstObjectPtr<Record> read = record<Record>(view);
    if (!read)
        return absent;
    const Map &map = read.get()->*member;
    const auto found = map.find(key);
    return found == map.end() ? absent : found->second;
}

// The users map of the record that holds an array's users, with the record
// that keeps it alive.
struct UsersMapRef
{
    Archive::ConstObjectPtr<Archive::ObjectBase> record;
    const UsersMap *users = nullptr;
};

template <class Record>
UsersMapRef usersMapOf(View view)
{
    const Archive::ConstObjectPtr<Record> read = record<Record>(view);
    return read ? UsersMapRef{read, &read->users} : UsersMapRef();
}

// Null users for an array without a users map. The playback groups' users
// are read committed.
UsersMapRef usersMap(qint32 usedArray)
{
    const View view = usedArray == kPlaybackGroupArray ? View::Committed : View::InContext;
    return withUsersRecord(usedArray,
                           [view](auto record) { return usersMapOf<typename decltype(record)::type>(view); });
}

// The element map of `object` in one of TimelineUsage's maps by object.
using ElementMapByObject = std::map<qint32, ElementsByTimeline>;

UsageHandle<ElementsByTimeline> timelineElements(ElementMapByObject TimelineUsage::*member, qint32 object)
{
    return entryOf(View::InContext, member, object);
}

bool hasTimelineElements(ElementMapByObject TimelineUsage::*member, qint32 object)
{
    const UsageHandle<ElementsByTimeline> elements = timelineElements(member, object);
    return !elements->empty();
}

// Sets `index` in a set the caller made and sized; an index beyond it is
// logged and skipped, never written.
void setCallerBit(UsageBitset &bits, std::size_t index, const char *what)
{
    if (!setBit(bits, index, bits.size()))
        debugPrintf("UsageTracker: %s %zu lies beyond the caller's set of %zu bits; skipped\n", what, index,
                    bits.size());
}

// A bit of a set this file made; it grows for large numbers.
void setOwnBit(UsageBitset &bits, qint32 index, const char *what)
{
    if (index < 0 || !setBit(bits, std::size_t(index)))
        debugPrintf("UsageTracker: %s %d cannot be entered in a set; skipped\n", what, index);
}


} // namespace

// ---- Generic users maps ----

UsageHandle<ObjectNumberSet> usersOf(qint32 usedArray, qint32 object, qint32 userArray)
{
    const UsersMapRef map = usersMap(usedArray);
    if (!map.users)
        return {};
    const auto found = map.users->find(UsersKey(object, Archive::ArrayId(userArray)));
    return found == map.users->end() ? UsageHandle<ObjectNumberSet>()
                                     : UsageHandle<ObjectNumberSet>(map.record, &found->second);
}

bool hasUsers(qint32 usedArray, qint32 object)
{
    if (usedArray == kPlaybackGroupArray)
        return false;
    const UsersMapRef map = usersMap(usedArray);
    if (!map.users)
        return false;
    // Keys order by object number first, so the object's entries (of any
    // user array) start at its lowest key.
    const auto first = map.users->lower_bound(UsersKey(object, 0));
    return first != map.users->end() && first->first.first == object;
}

// ---- Objects that refer to or belong to an object ----

UsageHandle<ObjectNumberSet> controllerCompositions(qint32 controller)
{
    return entryOf(View::InContext, &CompositionUsage::compositionsByController, controller);
}

UsageHandle<ObjectNumberSet> compositionAdjustments(qint32 composition)
{
    return entryOf(View::InContext, &AdjustmentUsage::adjustmentsByComposition, composition);
}

UsageHandle<ObjectNumberSet> remoteDeviceUsers(qint32 controller)
{
    return entryOf(View::Committed, &RemoteDeviceUsage::devicesByController, controller);
}

UsageHandle<ObjectNumberSet> universeUsers(qint32 owner)
{
    return entryOf(View::InContext, &UniverseUsage::universesByOwner, owner);
}

UsageHandle<ObjectNumberSet> interfaceConfigurationRemoteDevices(qint32 configuration)
{
    return entryOf(View::InContext, &RemoteDeviceUsage::touchDevicesByInterface, configuration);
}

UsageHandle<UsageBitset> fixtureInstanceUsers(qint32 layout)
{
    return entryOf(View::InContext, &FixtureInstanceUsage::instancesByLayout, layout);
}

UsageHandle<UsageBitset> pixtureGroupsOf(qint32 container)
{
    return entryOf(View::InContext, &PixtureGroupUsage::pixtureGroupsByContainer, container);
}

UsageHandle<UsageBitset> groupsOfPixture(quint32 packedPixtureKey)
{
    return entryOf(View::InContext, &PixtureGroupUsage::pixtureGroupsByPixture, packedPixtureKey);
}

UsageHandle<ObjectNumberSet> pageSwitcherPages(qint32 link)
{
    return entryOf(View::InContext, &InterfaceControlUsage::pageLinks, link);
}

UsageHandle<ObjectNumberSet> thirdPartyDeviceUsers(qint32 controller)
{
    return entryOf(View::Committed, &ThirdPartyDeviceUsage::devicesByController, controller);
}

UsageHandle<ObjectNumberSet> remoteDeviceTypeUsers(quint16 deviceType, qint32 userArray)
{
    return entryOf(View::Committed, &RemoteDeviceUsage::deviceTypeUsers,
                   std::make_pair(deviceType, Archive::ArrayId(userArray)));
}

UsageHandle<ElementsByTimeline> linkedTimelineElements(qint32 link)
{
    return timelineElements(&TimelineUsage::elementsByLink, link);
}

UsageHandle<ElementsByTimeline> customPresetTimelines(qint32 customPreset)
{
    return timelineElements(&TimelineUsage::customPresetElements, customPreset);
}

UsageHandle<ElementsByTimeline> daliSceneTimelines(qint32 daliScene)
{
    return timelineElements(&TimelineUsage::daliSceneElements, daliScene);
}

UsageHandle<ElementsByTimeline> dmxRecordingTimelines(qint32 dmxRecording)
{
    return timelineElements(&TimelineUsage::dmxRecordingElements, dmxRecording);
}

UsageHandle<ElementsByTimeline> fontTimelines(qint32 fontData)
{
    return timelineElements(&TimelineUsage::fontElements, fontData);
}

UsageHandle<ElementsByTimeline> mediaClipTimelines(qint32 mediaClip)
{
    return timelineElements(&TimelineUsage::mediaClipElements, mediaClip);
}

UsageHandle<ElementsByTimeline> staticSceneTimelines(qint32 staticScene)
{
    return timelineElements(&TimelineUsage::staticSceneElements, staticScene);
}

UsageHandle<ElementsByTimeline> targetTimelines(quint64 targetKey)
{
    return entryOf(View::InContext, &TimelineUsage::elementsByTarget, targetKey);
}

UsageHandle<ObjectNumberSet> targetTimelineElements(quint64 targetKey, qint32 timeline)
{
    const Archive::ConstObjectPtr<TimelineUsage> read = record<TimelineUsage>();
    if (!read)
        return {};
    const auto target = read->elementsByTarget.find(targetKey);
    if (target == read->elementsByTarget.end())
        return {};
    const auto found = target->second.find(timeline);
    return found == target->second.end() ? UsageHandle<ObjectNumberSet>()
                                         : UsageHandle<ObjectNumberSet>(read, &found->second);
}

// ---- Whole containers ----

UsageHandle<ReferenceCounts<QString>> textSlotCounts()
{
    return UsageHandle<ReferenceCounts<QString>>::of(record<TextSlotUsage>(), &TextSlotUsage::textSlotCounts);
}

UsageHandle<ReferenceCounts<quint16>> pixelMatrixReferences()
{
    return UsageHandle<ReferenceCounts<quint16>>::of(record<PixelMatrixUsage>(View::Committed),
                                                     &PixelMatrixUsage::pixelMatrixReferences);
}

UsageHandle<Kind5TargetCounts> kind5TargetCounts()
{
    return UsageHandle<Kind5TargetCounts>::of(record<TimelineUsage>(), &TimelineUsage::kind5TargetCounts);
}

FixtureModelUsage::ModelNames fixtureModelNames()
{
    const Archive::ConstObjectPtr<FixtureModelUsage> read = record<FixtureModelUsage>();
    if (!read)
        return {};
    if (read->modelNamesValid)
        return read->modelNames;
    // Built into the caller's copy rather than stored: readers on other
    // threads must never write into a record that the database shares.
    FixtureModelUsage::ModelNames names;
    for (const auto &[key, entry] : read->modelIndex.byKey())
        mergeModelNames(names, entry.namedValueNames, kModelNameLevel);
    return names;
}

UsageHandle<std::set<QString>> fixtureModelElements(qint32 model)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> read = record<FixtureModelUsage>();
    if (!read || model == -1)
        return {};
    const FixtureModelIndex::Entry *entry = read->modelIndex.findByObject(model);
    return entry ? UsageHandle<std::set<QString>>(read, &entry->namedValueNames) : UsageHandle<std::set<QString>>();
}

// ---- Copies ----

ObjectNumberSet triggersOfConditionController(qint32 reference)
{
    return *entryOf(View::InContext, &TriggerUsage::triggersByConditionController, reference);
}

ObjectNumberSet triggersByArray(qint32 reference, qint32 array)
{
    if (array == kTriggerArray)
        return *entryOf(View::InContext, &TriggerUsage::triggersByController, reference);
    if (array == kTriggerActionArray)
        return *entryOf(View::InContext, &TriggerUsage::actionsByController, reference);
    return {};
}

UsageBitset timelinesOfTimeSource(quint8 timeSource)
{
    return *entryOf(View::InContext, &TimelineUsage::timelinesByTimeSource, timeSource);
}

ObjectNumberSet duzirireNamed(qint32 configuration, const QString &name)
{
    return *entryOf(View::InContext, &InterfaceControlUsage::duzirireByKey, std::make_pair(configuration, name));
}

std::map<QString, ObjectNumberSet> controlNamesOfInterface(qint32 configuration)
{
    std::map<QString, ObjectNumberSet> names;
    const Archive::ConstObjectPtr<InterfaceControlUsage> read = record<InterfaceControlUsage>();
    if (!read)
        return names;
    const auto &byKey = read->duzirireByKey;
    // Keys order by configuration first, so its names form one run.
    for (auto it = byKey.lower_bound(std::make_pair(configuration, QString()));
         it != byKey.end() && it->first.first == configuration; ++it)
        names.emplace(it->first.second, it->second);
    return names;
}

// ---- Single values ----

UserReference daliInterfaceHost(qint32 daliInterface)
{
    return valueOf(View::InContext, &DaliInterfaceUsage::interfaceAssignments, daliInterface, UserReference());
}

qint32 daliInterfaceCount(qint32 controller)
{
    return valueOf(View::InContext, &DaliInterfaceUsage::daliInterfacesPerController, controller, 0);
}

Archive::ObjectRef layoutUser(qint32 backgroundElement)
{
    return valueOf(View::Committed, &LayoutUsage::layoutUsers, backgroundElement, Archive::ObjectRef());
}

qint32 fixtureModelGroup(qint32 libraryKey)
{
    return valueOf(View::InContext, &GroupUsage::groupModels, libraryKey, std::make_pair(-1, -1)).first;
}

qint32 customPresetFolder(qint32 customPreset)
{
    return valueOf(View::InContext, &ObjectFolderUsage::customPresetFolders, customPreset, -1);
}

qint32 dmxRecordingFolder(qint32 dmxRecording)
{
    return valueOf(View::InContext, &ObjectFolderUsage::dmxRecordingFolders, dmxRecording, -1);
}

qint32 mediaClipFolder(qint32 mediaClip)
{
    return valueOf(View::InContext, &ObjectFolderUsage::mediaClipFolders, mediaClip, -1);
}

qint32 staticSceneFolder(qint32 staticScene)
{
    return valueOf(View::InContext, &ObjectFolderUsage::staticSceneFolders, staticScene, -1);
}

qint32 interfaceOfObject(qint32 fontData)
{
    return valueOf(View::InContext, &InterfaceControlUsage::interfaceOfObject, fontData, -1);
}

std::pair<qint32, qint32> irSlotUser(qint32 configuration, quint8 slot)
{
    const Archive::ConstObjectPtr<InterfaceControlUsage> read = record<InterfaceControlUsage>();
    if (!read)
        return {-1, 0};
    const auto *user = read->irSlotIndex.findFirst(std::make_pair(configuration, qint32(slot)));
    return user ? *user : std::make_pair(-1, 0);
}

qint32 pageSwitcherPageCount(qint32 link)
{
    return qint32(pageSwitcherPages(link)->size());
}

qint32 remoteDeviceCount(qint32 controller)
{
    return qint32(remoteDeviceUsers(controller)->size());
}

qint32 spaceOfFixture(qint32 fixture)
{
    const Archive::ConstObjectPtr<SpaceUsage> read = record<SpaceUsage>(View::Committed);
    return read ? read->fixtureSpaces.spaceOf(fixture) : -1;
}

qint32 layoutOfSpace(qint32 space)
{
    if (space == -1)
        return -1;
    // The chain is bounded by the spaces it visits: a parent loop read from
    // a damaged file ends with no layout instead of spinning.
    std::set<qint32> visited;
    qint32 top = space;
    while (true) {
        if (!visited.insert(top).second) {
            debugPrintf("UsageTracker: the parent chain of space %d loops at space %d\n", space, top);
            return -1;
        }
        const auto read = Archive::getObjectInContext<Space>(Archive::ObjectId(top));
        if (!read)
            return -1;
        const qint32 parent = read->parentSpace();
        if (parent == -1)
            break;
        top = parent;
    }
    return valueOf(View::InContext, &SpaceUsage::layoutOfSpace, top, -1);
}

qint32 layoutOfFixtureInstance(qint32 instance)
{
    if (instance == -1)
        return -1;
    const auto read = Archive::getObjectInContext<FixtureInstance>(Archive::ObjectId(instance));
    return read ? layoutOfSpace(read->location().spaceId()) : -1;
}

qint32 layoutOfPlanItem(const SpaceLocation &location)
{
    return layoutOfSpace(location.spaceId());
}

bool canAddIoMInstance(qint32 ioModule)
{
    const UsageHandle<NumberPool> pool = entryOf(View::InContext, &IoMInstanceUsage::instanceNumbersByModule, ioModule);
    return pool.isFound() && pool->takenCount() != pool->size();
}

bool isGuiFeatureEnabled(qint32 feature)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> read = record<GuiFeatureUsage>();
    return read && read->featureEnablers.contains(feature);
}

bool isGuiFeatureUsed(qint32 feature)
{
    const Archive::ConstObjectPtr<GuiFeatureUsage> read = record<GuiFeatureUsage>();
    return read && read->featureUsers.contains(feature);
}

bool hasDmxRecording(const QUuid &uuid)
{
    const Archive::ConstObjectPtr<DmxRecordingUsage> read = record<DmxRecordingUsage>();
    return read && read->recordingsByUuid.contains(uuid);
}

bool hasModelGroups()
{
    const Archive::ConstObjectPtr<GroupUsage> read = record<GroupUsage>(View::Committed);
    return read && read->modelGroupCount != 0;
}

bool hasModelGroupsOfKind9()
{
    const Archive::ConstObjectPtr<GroupUsage> read = record<GroupUsage>(View::Committed);
    return read && read->modelGroupCountOfType9 != 0;
}

bool hasYoxDmxUniverses()
{
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>(View::Committed);
    return read && !read->kind128Universes.empty();
}

bool hasYoxSpiUniverses()
{
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>(View::Committed);
    return read && !read->kind256Universes.empty();
}

bool isFontUsedByTimelines(qint32 fontData)
{
    return hasTimelineElements(&TimelineUsage::fontElements, fontData);
}

bool isReferencedByTimelines(qint32 array, qint32 object)
{
    switch (array) {
    case kStaticSceneArray:
        return hasTimelineElements(&TimelineUsage::staticSceneElements, object);
    case kMediaClipArray:
        return hasTimelineElements(&TimelineUsage::mediaClipElements, object);
    case kCustomPresetArray:
        return hasTimelineElements(&TimelineUsage::customPresetElements, object);
    case kDmxRecordingArray:
        return hasTimelineElements(&TimelineUsage::dmxRecordingElements, object);
    default:
        return false;
    }
}

bool isKind5TargetUnused(qint32 timeline, quint32 targetNumber)
{
    const UsageHandle<ReferenceCounts<quint32>> counts =
        entryOf(View::InContext, &TimelineUsage::kind5TargetCounts, timeline);
    return !counts->contains(targetNumber);
}

bool isRemoteDeviceOfInterfaceConfiguration(qint32 configuration, qint32 remoteDevice)
{
    return remoteDevice >= 0 && interfaceConfigurationRemoteDevices(configuration)->contains(quint32(remoteDevice));
}

qint32 controllerOfPassThroughBus(qint32 bus)
{
    if (bus < 0 || bus >= Controller::kExtraFlagCount)
        return -1;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId);
    while (controllers.next()) {
        if (controllers->extraFlags().test(std::size_t(bus)))
            return qint32(controllers.current()->objectId());
    }
    return -1;
}

qint32 passThroughBusOfUniverse(qint32 universe)
{
    if (universe < 0)
        return -1;
    Archive::ArrayIterator<EdmxPassThroughBus> buses = Archive::arrayIterator(EdmxPassThroughBus::kArrayId);
    while (buses.next()) {
        if (buses->hasOutputUniverse(quint32(universe)))
            return qint32(buses.current()->objectId());
    }
    return -1;
}

// ---- Computed results ----

void collectFixtureInstanceUsers(qint32 fixture, UsageBitset &bits)
{
    const UsageHandle<ObjectNumberSet> instances =
        entryOf(View::InContext, &FixtureInstanceUsage::instancesByFixture, fixture);
    for (const quint32 instance : *instances)
        setCallerBit(bits, instance, "fixture instance");
}

void collectFixtureInstanceUsersOfSet(const UsageBitset &fixtures, UsageBitset &bits)
{
    for (auto fixture = fixtures.find_first(); fixture != UsageBitset::npos; fixture = fixtures.find_next(fixture))
        collectFixtureInstanceUsers(qint32(fixture), bits);
}

UsageBitset spacesInSpace(qint32 space, SpaceWalkOptions options)
{
    UsageBitset result = makeBitset(kSpaceBitsetSize);
    if (space == -1)
        return result;
    if (options.includeItself)
        setOwnBit(result, space, "space");
    const Archive::ConstObjectPtr<SpaceUsage> read = record<SpaceUsage>();
    if (!read)
        return result;

    // Depth-first from the space; `visited` keeps a looping tree (a space
    // listed below its own descendant) from being walked forever.
    std::set<qint32> visited{space};
    std::vector<qint32> pending{space};
    while (!pending.empty()) {
        const qint32 parent = pending.back();
        pending.pop_back();
        const auto members = read->spaceMembers.find(parent);
        if (members == read->spaceMembers.end())
            continue;
        const auto children = members->second.find(kSpaceMembersOfSpaces);
        if (children == members->second.end())
            continue;
        const UsageBitset &childBits = children->second;
        for (auto child = childBits.find_first(); child != UsageBitset::npos; child = childBits.find_next(child)) {
            const qint32 childSpace = qint32(child);
            if (options.mode == SpaceWalk::SkipFlaggedSpaces) {
                const auto childObject = Archive::getObject<Space>(Archive::ObjectId(childSpace));
                if (childObject && childObject->flag() != 0)
                    continue;
            }
            setOwnBit(result, childSpace, "space");
            if (options.mode != SpaceWalk::DirectChildren && visited.insert(childSpace).second)
                pending.push_back(childSpace);
        }
    }
    return result;
}

UsageBitset fixturesInSpace(qint32 space, SpaceWalk mode)
{
    UsageBitset result = makeBitset(kFixtureBitsetSize);
    const Archive::ConstObjectPtr<SpaceUsage> read = record<SpaceUsage>();
    if (!read || space == -1)
        return result;
    const auto addFixturesOf = [&](qint32 from) {
        const auto &bySpace = read->fixtureSpaces.bySpace();
        for (auto it = bySpace.lower_bound(std::make_pair(from, std::numeric_limits<qint32>::min()));
             it != bySpace.end() && it->first == from; ++it)
            setOwnBit(result, it->second, "fixture");
    };
    addFixturesOf(space);
    if (mode != SpaceWalk::DirectChildren) {
        const UsageBitset spaces = spacesInSpace(space, {mode, false});
        for (auto s = spaces.find_first(); s != UsageBitset::npos; s = spaces.find_next(s))
            addFixturesOf(qint32(s));
    }
    return result;
}

std::set<qint32> controllerInterfaceConfigurations(qint32 controller)
{
    std::set<qint32> configurations;
    // A copy: the devices are read one by one while the set is walked.
    const ObjectNumberSet devices = *remoteDeviceUsers(controller);
    for (const quint32 device : devices) {
        const auto read = Archive::getObject<RemoteDevice>(device);
        if (read && read->isTouchDevice() && read->interfaceConfiguration() != -1)
            configurations.insert(read->interfaceConfiguration());
    }
    if (controller != -1) {
        const auto read = Archive::getObjectInContext<Controller>(Archive::ObjectId(controller));
        if (read && read->controllerType() == kTouchControllerType && read->interfaceConfigurationId() != -1)
            configurations.insert(read->interfaceConfigurationId());
    }
    return configurations;
}

std::set<qint32> controllerInterfaceFonts(qint32 controller)
{
    std::set<qint32> fonts;
    for (const qint32 configuration : controllerInterfaceConfigurations(controller)) {
        const auto read = Archive::getObject<InterfaceConfiguration>(Archive::ObjectId(configuration));
        if (!read)
            continue;
        for (int slot = 0; slot < kInterfaceFontSlots; ++slot) {
            const qint32 font = qint32(read->font(slot));
            if (font != -1)
                fonts.insert(font);
        }
    }
    return fonts;
}

std::set<std::pair<qint32, quint8>> mediaClipsOfOutputTarget(quint32 target)
{
    std::set<std::pair<qint32, quint8>> clips;
    const Archive::ConstObjectPtr<TimelineUsage> read = record<TimelineUsage>();
    if (!read)
        return clips;
    for (const auto &[clip, targets] : read->mediaClipOutputCounts) {
        const auto found = targets.find(target);
        if (found == targets.end())
            continue;
        quint8 flags = 0;
        if (found->second.first != 0)
            flags |= 0x2;
        if (found->second.second != 0)
            flags |= 0x1;
        clips.emplace(clip, flags);
    }
    return clips;
}

qint32 firstUnmappedUniverse(qint32 dmxRecording, qint32 owner, quint16 kind)
{
    if (dmxRecording == -1)
        return -1;
    const auto recording = Archive::getObject<DmxRecording>(Archive::ObjectId(dmxRecording));
    if (!recording)
        return -1;
    std::set<qint32> mapped;
    for (const auto &[recorded, target] : recording->outputMapping()) {
        if (target != -1)
            mapped.insert(target);
    }
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>();
    if (!read)
        return -1;
    for (const auto &[key, universe] : read->universesByAddress) {
        if (owner != -1 && key.first != owner)
            continue;
        if (kind != 0 && key.second.kind != kind)
            continue;
        if (!mapped.contains(universe))
            return universe;
    }
    return -1;
}

std::vector<PortUniverses> missingPortUniverses(qint32 device)
{
    std::vector<PortUniverses> ports;
    if (device == -1)
        return ports;
    const auto read = Archive::getObject<ThirdPartyDevice>(Archive::ObjectId(device));
    if (!read)
        return ports;
    const Advatek::DeviceConfig *config = read->config().advatekConfig();
    if (!config)
        return ports;

    // The product table counts the ports of expanded mode; half are in use
    // without it.
    const int expandedCount = ThirdPartyDevices::hardwarePortCount(config->hardwareType());
    const int count = config->expandedMode() ? expandedCount : expandedCount / 2;
    quint8 kind = 0;
    if (config->dataSource() == Advatek::DataSource::Sacn)
        kind = quint8(UniverseKind::Sacn);
    else if (config->dataSource() == Advatek::DataSource::ArtNet)
        kind = quint8(UniverseKind::ArtNet);

    ports.resize(std::size_t(count));
    for (int port = 0; port < count; ++port) {
        ports[std::size_t(port)].kind = kind;
        if (kind == 0)
            continue;
        if (const auto span = config->portSpan(quint8(port))) {
            for (quint32 universe = span->startUniverse; universe <= span->endUniverse; ++universe)
                ports[std::size_t(port)].universes.insert(quint16(universe));
        }
    }
    if (kind == 0)
        return ports;

    const ObjectNumberSet universes = *universeUsers(read->controllerId());
    for (const quint32 universe : universes) {
        const auto object = Archive::getObject<Universe>(universe);
        if (!object || object->kind() != kind)
            continue;
        const quint16 number = object->address().universeNumber();
        for (PortUniverses &entry : ports)
            entry.universes.erase(number);
    }
    return ports;
}

} // namespace UsageTracker
