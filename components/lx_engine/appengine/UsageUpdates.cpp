#include "components/lx_engine/appengine/UsageUpdates.h"

#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/MediaClipUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/appengine/UsersMapRecords.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/IoModule.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Scene.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <algorithm>
#include <limits>

namespace UsageTracker {

namespace {

constexpr Archive::ArrayId kFixtureArray = 2;
constexpr Archive::ArrayId kFixtureInstanceArray = 4;
constexpr Archive::ArrayId kControllerArray = 19;
constexpr Archive::ArrayId kRemoteDeviceArray = 20;
constexpr Archive::ArrayId kLayoutArray = 23;
constexpr Archive::ArrayId kSpaceArray = 45;
constexpr Archive::ArrayId kTagArray = 47;
constexpr Archive::ArrayId kSceneArray = 48;
constexpr qint32 kModelTypeNine = 9;

// Adds or removes one user in a users map; the key goes with its last user.
template <class Record>
void updateUsersOf(qint32 usedObject, qint32 userArray, qint32 user, bool add)
{
    if (const Archive::ObjectPtr<Record> copy = editRecord<Record>())
        updateSetEntry(copy->users, UsersKey(usedObject, userArray), quint32(user), add);
}

void updateUsage(qint32 usedArray, qint32 usedObject, qint32 userArray, qint32 user, bool add)
{
    if (usedObject == -1 || user == -1)
        return;
    withUsersRecord(usedArray, [&](auto record) {
        updateUsersOf<typename decltype(record)::type>(usedObject, userArray, user, add);
    });
}

// Sets `object`'s bit in the bitset under `key`, made empty on first use.
template <class Key>
void setMemberBit(std::map<Key, UsageBitset> &sets, const Key &key, qint32 object, std::size_t initialSize,
                  const char *what)
{
    if (object < 0)
        return;
    auto found = sets.find(key);
    if (found == sets.end())
        found = sets.emplace(key, makeBitset(initialSize)).first;
    if (!setBit(found->second, std::size_t(object)))
        debugPrintf("Usage tracker: %s %d is beyond the largest bitset\n", what, int(object));
}

// Clears `object`'s bit under `key`; the bitset goes when no bit is left.
template <class Key>
void clearMemberBit(std::map<Key, UsageBitset> &sets, const Key &key, qint32 object)
{
    const auto found = sets.find(key);
    if (found == sets.end() || object < 0)
        return;
    clearBit(found->second, std::size_t(object));
    if (found->second.none())
        sets.erase(found);
}

// The members of `space` of array `array` in SpaceUsage::spaceMembers: the
// space's map goes with its last bitset.
void updateSpaceMember(qint32 space, Archive::ArrayId array, qint32 object, bool add)
{
    if (space == -1 || object == -1)
        return;
    const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>();
    if (!copy)
        return;
    if (add) {
        setMemberBit(copy->spaceMembers[space], array, object, 0, "space member");
        return;
    }
    const auto found = copy->spaceMembers.find(space);
    if (found == copy->spaceMembers.end())
        return;
    clearMemberBit(found->second, array, object);
    if (found->second.empty())
        copy->spaceMembers.erase(found);
}

// The controller that carries a DALI interface owned by `owner`: the
// controller itself, or the one a remote device is attached to (read in
// the calling thread's view); -1 when there is none.
qint32 owningController(const UserReference &owner)
{
    if (owner.arrayId == kControllerArray)
        return owner.objectNumber;
    if (owner.arrayId != kRemoteDeviceArray || owner.objectNumber < 0)
        return -1;
    const Archive::ConstObjectPtr<RemoteDevice> device =
        Archive::getObjectInContext<RemoteDevice>(owner.objectNumber, Archive::kCurrentDatabase);
    return device ? device->controller() : -1;
}

qint32 modelTypeCode(qint32 libraryKey)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> models = record<FixtureModelUsage>(View::InContext);
    if (!models)
        return 0;
    const FixtureModelIndex::Entry *entry = models->modelIndex.findByKey(libraryKey);
    if (!entry || entry->objectNumber < 0)
        return 0;
    const Archive::ConstObjectPtr<FixtureModel> model =
        Archive::getObjectInContext<FixtureModel>(entry->objectNumber, Archive::kCurrentDatabase);
    return model ? model->spec().modelClass : 0;
}

template <class Record>
qint32 takeCounter(qint32 Record::*counter)
{
    const Archive::ObjectPtr<Record> copy = editRecord<Record>();
    if (!copy)
        return 0;
    qint32 &next = copy.get()->*counter;
    if (next == std::numeric_limits<qint32>::max())
        return 0;
    return next++;
}

qint32 nextAfter(qint32 largest)
{
    return largest < 1 ? 1 : largest + 1;
}

} // namespace

// ---- Generic users map ----

void addUsage(qint32 usedArray, qint32 usedObject, qint32 userArray, qint32 user)
{
    updateUsage(usedArray, usedObject, userArray, user, true);
}

void removeUsage(qint32 usedArray, qint32 usedObject, qint32 userArray, qint32 user)
{
    updateUsage(usedArray, usedObject, userArray, user, false);
}

// ---- Fixtures ----

void addFixture(const Fixture &fixture)
{
    const qint32 object = fixture.objectId();
    if (object < 0)
        return;
    const quint32 number = fixture.number();
    // takeNumber records (fixture, number) in fixtureNumberIndex itself.
    logRefusedTake("fixture", number, object, takeNumber(kFixtureArray, number, true, object));

    if (const Archive::ObjectPtr<FixtureUsage> copy = editRecord<FixtureUsage>()) {
        // A UID another fixture lists already keeps that fixture: the
        // removal of this one then leaves it in place.
        for (const quint64 uid : fixture.rdmUids())
            copy->rdmUidIndex.try_emplace(uid, object);
    }
    if (fixture.fixtureModelId() != -1)
        addUsage(FixtureModel::kArrayId, fixture.fixtureModelId(), kFixtureArray, object);
    if (fixture.isDali())
        addGuiFeatureReference(GuiFeatureNumber::kDali);
}

void removeFixture(const Fixture &fixture)
{
    const qint32 object = fixture.objectId();
    if (object < 0)
        return;
    if (const Archive::ObjectPtr<FixtureUsage> copy = editRecord<FixtureUsage>()) {
        // A number held by another fixture as well (a duplicate the add
        // refused) stays taken: only the fixture the index names frees it.
        const quint32 *number = copy->fixtureNumberIndex.findSecond(object);
        if (number) {
            copy->fixtureNumbers.release(*number);
            copy->fixtureNumberIndex.eraseFirst(object);
        }
        for (const quint64 uid : fixture.rdmUids()) {
            const auto found = copy->rdmUidIndex.find(uid);
            if (found != copy->rdmUidIndex.end() && found->second == object)
                copy->rdmUidIndex.erase(found);
        }
    }
    if (fixture.fixtureModelId() != -1)
        removeUsage(FixtureModel::kArrayId, fixture.fixtureModelId(), kFixtureArray, object);
    if (fixture.isDali())
        removeGuiFeatureReference(GuiFeatureNumber::kDali);
}

// ---- Fixture instances ----

void addFixtureInstance(qint32 instance, qint32 fixture, qint32 space, qint32 layout)
{
    if (instance == -1)
        return;
    if (const Archive::ObjectPtr<FixtureInstanceUsage> copy = editRecord<FixtureInstanceUsage>()) {
        if (fixture != -1)
            copy->instancesByFixture[fixture].insert(quint32(instance));
        if (layout != -1)
            setMemberBit(copy->instancesByLayout, layout, instance, FixtureInstanceUsage::kLayoutBitsetSize,
                         "fixture instance");
    }
    updateSpaceMember(space, kFixtureInstanceArray, instance, true);
    if (fixture != -1) {
        if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>())
            copy->fixtureSpaces.addInstance(fixture, space);
    }
}

void removeFixtureInstance(qint32 instance, qint32 fixture, qint32 space)
{
    if (instance == -1)
        return;
    if (const Archive::ObjectPtr<FixtureInstanceUsage> copy = editRecord<FixtureInstanceUsage>()) {
        updateSetEntry(copy->instancesByFixture, fixture, quint32(instance), false);
        // An instance is under one layout at most; look in all of them.
        for (auto it = copy->instancesByLayout.begin(); it != copy->instancesByLayout.end();) {
            clearBit(it->second, std::size_t(instance));
            it = it->second.none() ? copy->instancesByLayout.erase(it) : std::next(it);
        }
    }
    updateSpaceMember(space, kFixtureInstanceArray, instance, false);
    if (fixture != -1) {
        if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>())
            copy->fixtureSpaces.removeInstance(fixture);
    }
}

void addFixtureInstance(qint32 instance, qint32 fixture, qint32 space)
{
    addFixtureInstance(instance, fixture, space, layoutOfSpace(space));
}

void addFixtureInstance(const FixtureInstance &instance)
{
    addFixtureInstance(instance, layoutOfSpace(instance.location().spaceId()));
}

void addFixtureInstance(const FixtureInstance &instance, qint32 layout)
{
    addFixtureInstance(instance.objectId(), instance.fixture(), instance.location().spaceId(), layout);
}

void removeFixtureInstance(const FixtureInstance &instance)
{
    removeFixtureInstance(instance.objectId(), instance.fixture(), instance.location().spaceId());
}

// ---- Fixture models ----

std::set<QString> modelNamedValueNames(const FixtureModel &model)
{
    std::set<QString> names;
    for (const FixtureModelElement &element : model.elements()) {
        if (!(element.flags & FixtureModelElement::kFlagHueTable))
            continue;
        for (const auto &[function, parameter] : element.parameters) {
            Q_UNUSED(parameter);
            if (!model.hasHueTable(function))
                continue;
            const QString name = model.hueTableName(function);
            if (!name.isEmpty())
                names.insert(name);
        }
    }
    return names;
}

void mergeModelNames(FixtureModelUsage::ModelNames &list, const std::set<QString> &names, qint32 level)
{
    for (const QString &name : names) {
        const bool present = std::any_of(list.begin(), list.end(), [&name](const auto &entry) {
            return entry.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (present)
            continue;
        const auto before =
            std::find_if(list.begin(), list.end(), [level](const auto &entry) { return entry.second > level; });
        list.insert(before, {name, level});
    }
}

void addFixtureModel(const FixtureModel &model)
{
    FixtureModelIndex::Entry entry;
    entry.libraryKey = qint32(model.spec().key.packed());
    entry.uuid = model.spec().uuid;
    entry.objectNumber = model.objectId();
    entry.namedValuesEmpty = model.hueTables().empty();
    entry.namedValueNames = modelNamedValueNames(model);

    if (const Archive::ObjectPtr<FixtureModelUsage> copy = editRecord<FixtureModelUsage>()) {
        copy->modelIndex.insert(entry);
        if (copy->modelNamesValid)
            mergeModelNames(copy->modelNames, entry.namedValueNames, kModelNameLevel);
    }
    if (!entry.namedValuesEmpty)
        addGuiFeatureReference(GuiFeatureNumber::kNamedValues);
}

void removeFixtureModel(qint32 libraryKey)
{
    const Archive::ObjectPtr<FixtureModelUsage> copy = editRecord<FixtureModelUsage>();
    if (!copy)
        return;
    const FixtureModelIndex::Entry *entry = copy->modelIndex.findByKey(libraryKey);
    if (!entry)
        return;
    const bool countedFeature = !entry->namedValuesEmpty;
    copy->modelIndex.eraseKey(libraryKey);
    if (copy->modelNamesValid) {
        copy->modelNames.clear();
        copy->modelNamesValid = false;
    }
    if (countedFeature)
        removeGuiFeatureReference(GuiFeatureNumber::kNamedValues);
}

void removeFixtureModel(const FixtureModel &model)
{
    removeFixtureModel(qint32(model.spec().key.packed()));
}

// ---- Fixture-model groups ----

void addFixtureModelGroup(qint32 group, qint32 libraryKey)
{
    if (group == -1)
        return;
    const qint32 typeCode = modelTypeCode(libraryKey);
    const Archive::ObjectPtr<GroupUsage> copy = editRecord<GroupUsage>();
    if (!copy)
        return;
    copy->groupsByModelKey[libraryKey].insert(quint32(group));
    if (copy->groupModels.emplace(libraryKey, std::make_pair(group, typeCode)).second)
        ++(typeCode == kModelTypeNine ? copy->modelGroupCountOfType9 : copy->modelGroupCount);
}

void removeFixtureModelGroup(qint32 group, qint32 libraryKey)
{
    if (group == -1)
        return;
    const Archive::ObjectPtr<GroupUsage> copy = editRecord<GroupUsage>();
    if (!copy)
        return;
    const auto groups = copy->groupsByModelKey.find(libraryKey);
    if (groups == copy->groupsByModelKey.end() || groups->second.erase(quint32(group)) == 0)
        return;
    const auto entry = copy->groupModels.find(libraryKey);
    if (groups->second.empty()) {
        copy->groupsByModelKey.erase(groups);
        if (entry != copy->groupModels.end()) {
            qint32 &count = entry->second.second == kModelTypeNine ? copy->modelGroupCountOfType9
                                                                   : copy->modelGroupCount;
            count = std::max(0, count - 1);
            copy->groupModels.erase(entry);
        }
    } else if (entry != copy->groupModels.end() && entry->second.first == group) {
        entry->second.first = qint32(*groups->second.begin());
    }
}

void addFixtureModelGroup(const Group &group)
{
    if (const FixtureModelKey *key = group.dynamicContents())
        addFixtureModelGroup(group.objectId(), qint32(key->packed()));
}

void removeFixtureModelGroup(const Group &group)
{
    if (const FixtureModelKey *key = group.dynamicContents())
        removeFixtureModelGroup(group.objectId(), qint32(key->packed()));
}

// ---- DALI interface assignments ----

void addDaliInterfaceAssignment(qint32 interface, Archive::ArrayId ownerArray, qint32 owner, qint32 port)
{
    if (interface == -1)
        return;
    const Archive::ObjectPtr<DaliInterfaceUsage> copy = editRecord<DaliInterfaceUsage>();
    if (!copy || copy->interfaceAssignments.contains(interface))
        return;
    const UserReference reference{ownerArray, owner, port};
    copy->interfaceAssignments.emplace(interface, reference);
    const qint32 controller = owningController(reference);
    if (controller != -1)
        ++copy->daliInterfacesPerController[controller];
}

void removeDaliInterfaceAssignment(qint32 interface)
{
    const Archive::ObjectPtr<DaliInterfaceUsage> copy = editRecord<DaliInterfaceUsage>();
    if (!copy)
        return;
    const auto assignment = copy->interfaceAssignments.find(interface);
    if (assignment == copy->interfaceAssignments.end())
        return;
    const qint32 controller = owningController(assignment->second);
    const auto count = copy->daliInterfacesPerController.find(controller);
    if (controller != -1 && count != copy->daliInterfacesPerController.end()) {
        count->second = std::max(0, count->second - 1);
        if (count->second == 0)
            copy->daliInterfacesPerController.erase(count);
    }
    copy->interfaceAssignments.erase(assignment);
}

// ---- Layouts ----

void addLayout(qint32 layout, qint32 space, bool controllerLayout)
{
    if (layout == -1 || controllerLayout)
        return;
    if (space != -1) {
        if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>())
            copy->layoutOfSpace[space] = layout;
    }
    addGuiFeatureReference(GuiFeatureNumber::kLayouts);
    addGuiFeatureEnabler(GuiFeatureNumber::kScene);
}

void removeLayout(qint32 layout, qint32 space, bool controllerLayout)
{
    if (layout == -1 || controllerLayout)
        return;
    if (space != -1) {
        // No entry and an entry of -1 read the same (no layout), so the
        // entry goes rather than staying as -1. Another layout of the same
        // space (a damaged project) takes it over, as registration would
        // give it.
        if (const Archive::ObjectPtr<SpaceUsage> copy = editRecord<SpaceUsage>()) {
            const auto found = copy->layoutOfSpace.find(space);
            if (found != copy->layoutOfSpace.end() && found->second == layout) {
                eraseOrPass(copy->layoutOfSpace, found, survivingObject<Layout>(layout, false, [space](const Layout &other) {
                                return other.space() == space && !isControllerLayout(other.objectId());
                            }));
            }
        }
    }
    removeGuiFeatureReference(GuiFeatureNumber::kLayouts);
    removeGuiFeatureEnabler(GuiFeatureNumber::kScene);
}

// ---- Spaces ----

void addSpace(qint32 space, qint32 parent, qint32 sampler)
{
    if (space == -1)
        return;
    updateSpaceMember(parent, kSpaceArray, space, true);
    if (sampler != -1) {
        if (const Archive::ObjectPtr<FixtureSamplerUsage> copy = editRecord<FixtureSamplerUsage>())
            copy->samplerUsers[sampler] = {qint32(kSpaceArray), space};
    }
}

void removeSpace(qint32 space, qint32 parent, qint32 sampler)
{
    if (space == -1)
        return;
    updateSpaceMember(parent, kSpaceArray, space, false);
    if (sampler != -1) {
        if (const Archive::ObjectPtr<FixtureSamplerUsage> copy = editRecord<FixtureSamplerUsage>()) {
            const auto found = copy->samplerUsers.find(sampler);
            if (found != copy->samplerUsers.end() && found->second == std::pair<qint32, qint32>(qint32(kSpaceArray), space))
                copy->samplerUsers.erase(found);
        }
    }
}

// ---- DMX recordings ----

void addDmxRecording(qint32 recording, const QUuid &fileUuid)
{
    if (recording == -1)
        return;
    if (const Archive::ObjectPtr<DmxRecordingUsage> copy = editRecord<DmxRecordingUsage>())
        copy->recordingsByUuid.emplace(fileUuid, recording);
}

void removeDmxRecording(qint32 recording, const QUuid &fileUuid)
{
    if (const Archive::ObjectPtr<DmxRecordingUsage> copy = editRecord<DmxRecordingUsage>()) {
        const auto found = copy->recordingsByUuid.find(fileUuid);
        if (found != copy->recordingsByUuid.end() && found->second == recording) {
            // The first registered keeps a UUID: the lowest-numbered other
            // recording of the same file takes it over.
            eraseOrPass(copy->recordingsByUuid, found,
                        survivingObject<DmxRecording>(recording, true, [&fileUuid](const DmxRecording &other) {
                            return other.recordingId() == fileUuid;
                        }));
        }
    }
}

// ---- IO modules ----

void addIoModule(qint32 module, const QUuid &moduleUuid)
{
    if (module == -1)
        return;
    if (const Archive::ObjectPtr<IoModuleUsage> copy = editRecord<IoModuleUsage>())
        copy->modulesByUuid[moduleUuid] = module;
    if (const Archive::ObjectPtr<IoMInstanceUsage> copy = editRecord<IoMInstanceUsage>())
        copy->instanceNumbersByModule.try_emplace(module, IoMInstanceUsage::kInstancePoolCapacity);
    if (moduleUuid == kPixelControllerModuleUuid)
        addGuiFeatureReference(GuiFeatureNumber::kAdvatekPixLite);
}

void removeIoModule(qint32 module, const QUuid &moduleUuid)
{
    if (module == -1)
        return;
    if (const Archive::ObjectPtr<IoModuleUsage> copy = editRecord<IoModuleUsage>()) {
        const auto found = copy->modulesByUuid.find(moduleUuid);
        if (found != copy->modulesByUuid.end() && found->second == module) {
            eraseOrPass(copy->modulesByUuid, found, survivingObject<IoModule>(module, false, [&moduleUuid](const IoModule &other) {
                            return other.package().uuid == moduleUuid;
                        }));
        }
    }
    // The pool is the module's own whatever its UUID: it goes with it.
    if (const Archive::ObjectPtr<IoMInstanceUsage> copy = editRecord<IoMInstanceUsage>())
        copy->instanceNumbersByModule.erase(module);
    if (moduleUuid == kPixelControllerModuleUuid)
        removeGuiFeatureReference(GuiFeatureNumber::kAdvatekPixLite);
}

void addIoModule(const IoModule &module)
{
    addIoModule(module.objectId(), module.package().uuid);
}

void removeIoModule(const IoModule &module)
{
    removeIoModule(module.objectId(), module.package().uuid);
}

// ---- Registration steps of the rebuild ----

void registerScene(qint32 scene, qint32 space, const UsageBitset &tags)
{
    if (scene == -1)
        return;
    if (const Archive::ObjectPtr<SceneUsage> copy = editRecord<SceneUsage>())
        copy->sceneBitsets.emplace(scene, UsageBitset());
    if (tags.any()) {
        if (const Archive::ObjectPtr<TagUsage> copy = editRecord<TagUsage>()) {
            for (auto tag = tags.find_first(); tag != UsageBitset::npos; tag = tags.find_next(tag))
                setMemberBit(copy->taggedObjects[qint32(tag)], kSceneArray, scene, 0, "tagged scene");
        }
    }
    updateSpaceMember(space, kSceneArray, scene, true);
}

void registerScene(const Scene &scene)
{
    registerScene(scene.objectId(), scene.location().spaceId(), scene.tags());
}

void registerTag(qint32 tag, qint32 tagSet, quint32 userNumber, qint32 weekdays)
{
    if (tag == -1)
        return;
    const Archive::ObjectPtr<TagUsage> copy = editRecord<TagUsage>();
    if (!copy)
        return;
    if (tagSet != -1)
        copy->tagSetOfTag[tag] = tagSet;
    const bool hasPool = tagSet != -1 && copy->tagNumbersByTagSet.contains(tagSet);
    copy->taggedObjects.try_emplace(tag);
    copy->tagBitsetsA.try_emplace(tag);
    copy->tagBitsetsB.try_emplace(tag);
    if (weekdays >= 0) {
        for (std::size_t day = 0; day < copy->weekdayTags.size(); ++day) {
            if (weekdays & (1 << day))
                copy->weekdayTags[day] = tag;
        }
    }
    if (hasPool)
        logRefusedTake("tag", userNumber, tag, takeNumber(kTagArray, userNumber, false, tagSet));
}

void registerDaliInterfaces(const std::vector<quint32> &userNumbers)
{
    qint32 largest = 0;
    for (const quint32 number : userNumbers)
        largest = std::max(largest, qint32(std::min<quint32>(number, quint32(INT32_MAX - 1))));
    if (const Archive::ObjectPtr<DaliInterfaceUsage> copy = editRecord<DaliInterfaceUsage>())
        copy->nextDaliInterfaceNumber = nextAfter(largest);
    for (std::size_t i = 0; i < userNumbers.size(); ++i)
        addGuiFeatureReference(GuiFeatureNumber::kDali);
}

void registerLayouts(const std::vector<LayoutRegistration> &layouts)
{
    qint32 largest = 0;
    for (const LayoutRegistration &layout : layouts)
        largest = std::max(largest, qint32(std::min<quint32>(layout.userNumber, quint32(INT32_MAX - 1))));
    if (const Archive::ObjectPtr<LayoutUsage> copy = editRecord<LayoutUsage>())
        copy->nextLayoutNumber = nextAfter(largest);
    for (const LayoutRegistration &layout : layouts) {
        addLayout(layout.layout, layout.space, layout.controllerLayout);
        if (layout.backgroundElements.empty() || layout.layout == -1)
            continue;
        if (const Archive::ObjectPtr<LayoutUsage> copy = editRecord<LayoutUsage>()) {
            for (const qint32 element : layout.backgroundElements) {
                if (element != -1)
                    copy->layoutUsers.try_emplace(element, kLayoutArray, layout.layout, Archive::kCurrentDatabase);
            }
        }
    }
}

// ---- Next-number counters ----

qint32 takeNextDaliInterfaceNumber()
{
    return takeCounter(&DaliInterfaceUsage::nextDaliInterfaceNumber);
}

qint32 takeNextFontNumber()
{
    return takeCounter(&FontUsage::nextFontNumber);
}

qint32 takeNextInterfaceNumber()
{
    return takeCounter(&InterfaceControlUsage::nextInterfaceNumber);
}

qint32 takeNextInterfaceFontNumber()
{
    return takeCounter(&InterfaceControlUsage::nextInterfaceFontNumber);
}

qint32 takeNextLayoutNumber()
{
    return takeCounter(&LayoutUsage::nextLayoutNumber);
}

qint32 takeNextMediaClipNumber()
{
    return takeCounter(&MediaClipUsage::nextMediaClipNumber);
}

qint32 takeNextPixelMatrixNumber()
{
    return takeCounter(&PixelMatrixUsage::nextPixelMatrixNumber);
}

qint32 takeNextTriggerScriptNumber()
{
    return takeCounter(&TriggerScriptUsage::nextTriggerScriptNumber);
}

} // namespace UsageTracker
