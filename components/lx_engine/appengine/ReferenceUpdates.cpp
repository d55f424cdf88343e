#include "components/lx_engine/appengine/ReferenceUpdates.h"

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "os/DebugOutput.h"

namespace UsageTracker {

namespace {

constexpr Archive::ArrayId kTriggerArray = 16;
constexpr Archive::ArrayId kTriggerActionArray = 18;
constexpr qint32 kByRoleReference = -4;

// Objects by owner: the owner's key is made on add and kept when its last
// member goes; removing from an absent owner changes nothing.
void updateOwnerSet(ObjectsByOwner &owners, qint32 owner, qint32 member, bool add)
{
    if (owner == -1 || member == -1)
        return;
    if (add) {
        owners[owner].insert(quint32(member));
        return;
    }
    const auto found = owners.find(owner);
    if (found != owners.end())
        found->second.erase(quint32(member));
}

template <class Record>
void updateOwnerSetOf(ObjectsByOwner Record::*member, qint32 owner, qint32 object, bool add)
{
    if (owner == -1 || object == -1)
        return;
    if (const Archive::ObjectPtr<Record> copy = editRecord<Record>())
        updateOwnerSet(copy.get()->*member, owner, object, add);
}

// Insert if absent, or erase when the entry names `object`.
template <class Map, class Key>
void updateOwnedEntry(Map &map, const Key &key, qint32 object, bool add)
{
    if (add) {
        map.try_emplace(key, object);
        return;
    }
    eraseEntryNaming(map, key, object);
}

template <class Record>
void setFolder(std::map<qint32, qint32> Record::*member, qint32 object, qint32 folder)
{
    if (object == -1 || folder == -1)
        return;
    if (const Archive::ObjectPtr<Record> copy = editRecord<Record>())
        (copy.get()->*member)[object] = folder;
}

template <class Record>
void removeFolder(std::map<qint32, qint32> Record::*member, qint32 object)
{
    if (const Archive::ObjectPtr<Record> copy = editRecord<Record>())
        (copy.get()->*member).erase(object);
}

// The three steps every controller reference of a trigger-side object goes
// through; `map` null when the array has no map.
void updateControllerReference(ObjectsByOwner TriggerUsage::*map, qint32 reference, qint32 object, bool add)
{
    if (!TriggerUsage::isIndexedControllerReference(reference))
        return;
    if (reference != kByRoleReference) {
        if (add)
            addGuiFeatureReference(GuiFeatureNumber::kTriggerControllerEdit);
        else
            removeGuiFeatureReference(GuiFeatureNumber::kTriggerControllerEdit);
    }
    if (map)
        updateOwnerSetOf<TriggerUsage>(map, reference, object, add);
}

ObjectsByOwner TriggerUsage::*triggerControllerMap(Archive::ArrayId arrayId)
{
    switch (arrayId) {
    case kTriggerArray:
        return &TriggerUsage::triggersByController;
    case kTriggerActionArray:
        return &TriggerUsage::actionsByController;
    default:
        return nullptr;
    }
}

template <class Record>
void addSerial(qint32 device, qint32 replication, const NodeKey::TypeVariant &type, const QString &serial)
{
    if (device == -1 || serial.isEmpty())
        return;
    if (const Archive::ObjectPtr<Record> copy = editRecord<Record>())
        copy->serialIndex.try_emplace(serialKey(type, serial), device, replication);
}

} // namespace

// ---- Owner sets ----

void updateCompositionController(qint32 composition, qint32 controller, bool add)
{
    updateOwnerSetOf(&CompositionUsage::compositionsByController, controller, composition, add);
}

void updateAdjustmentComposition(qint32 adjustment, qint32 composition, bool add)
{
    updateOwnerSetOf(&AdjustmentUsage::adjustmentsByComposition, composition, adjustment, add);
}

void addRemoteDeviceController(qint32 device, qint32 controller)
{
    updateOwnerSetOf(&RemoteDeviceUsage::devicesByController, controller, device, true);
}

void removeRemoteDeviceController(qint32 device, qint32 controller)
{
    updateOwnerSetOf(&RemoteDeviceUsage::devicesByController, controller, device, false);
}

void addThirdPartyDeviceController(qint32 device, qint32 controller)
{
    updateOwnerSetOf(&ThirdPartyDeviceUsage::devicesByController, controller, device, true);
}

void removeThirdPartyDeviceController(qint32 device, qint32 controller)
{
    updateOwnerSetOf(&ThirdPartyDeviceUsage::devicesByController, controller, device, false);
}

void updateTouchDeviceConfiguration(qint32 configuration, qint32 device, bool add)
{
    updateOwnerSetOf(&RemoteDeviceUsage::touchDevicesByInterface, configuration, device, add);
}

void updatePageLink(qint32 linkValue, qint32 page, bool add)
{
    updateOwnerSetOf(&InterfaceControlUsage::pageLinks, linkValue, page, add);
}

// ---- Controller references ----

void addTriggerConditionController(qint32 controllerReference, qint32 trigger)
{
    updateControllerReference(&TriggerUsage::triggersByConditionController, controllerReference, trigger, true);
}

void removeTriggerConditionController(qint32 controllerReference, qint32 trigger)
{
    updateControllerReference(&TriggerUsage::triggersByConditionController, controllerReference, trigger, false);
}

void addTriggerController(qint32 controllerReference, Archive::ArrayId arrayId, qint32 object)
{
    updateControllerReference(triggerControllerMap(arrayId), controllerReference, object, true);
}

void removeTriggerController(qint32 controllerReference, Archive::ArrayId arrayId, qint32 object)
{
    updateControllerReference(triggerControllerMap(arrayId), controllerReference, object, false);
}

// ---- Remote-device type references ----

void addRemoteDeviceReference(quint16 deviceType, Archive::ArrayId userArray, qint32 user)
{
    if (user == -1)
        return;
    if (const Archive::ObjectPtr<RemoteDeviceUsage> copy = editRecord<RemoteDeviceUsage>())
        copy->deviceTypeUsers[{deviceType, userArray}].insert(quint32(user));
}

void removeRemoteDeviceReference(quint16 deviceType, Archive::ArrayId userArray, qint32 user)
{
    if (const Archive::ObjectPtr<RemoteDeviceUsage> copy = editRecord<RemoteDeviceUsage>())
        updateSetEntry(copy->deviceTypeUsers, {deviceType, userArray}, quint32(user), false);
}

// ---- Key indexes ----

void setRemoteDeviceNumber(std::pair<quint8, quint8> key, qint32 device)
{
    if (const Archive::ObjectPtr<RemoteDeviceUsage> copy = editRecord<RemoteDeviceUsage>()) {
        if (device == -1)
            copy->deviceNumberIndex.erase(key);
        else
            copy->deviceNumberIndex[key] = device;
    }
}

void setThirdPartyDeviceNumber(std::pair<quint16, quint16> key, qint32 device)
{
    if (const Archive::ObjectPtr<ThirdPartyDeviceUsage> copy = editRecord<ThirdPartyDeviceUsage>()) {
        if (device == -1)
            copy->deviceNumberIndex.erase(key);
        else
            copy->deviceNumberIndex[key] = device;
    }
}

void addRemoteDeviceSerial(qint32 device, qint32 replication, quint8 type, const QString &serial)
{
    addSerial<RemoteDeviceUsage>(device, replication, NodeKey::TypeVariant(std::in_place_index<0>, type), serial);
}

void addThirdPartyDeviceSerial(qint32 device, qint32 replication, quint16 type, const QString &serial)
{
    addSerial<ThirdPartyDeviceUsage>(device, replication,
                                     NodeKey::TypeVariant(std::in_place_index<1>, ThirdPartyDevices::HardwareType(type)),
                                     serial);
}

void removeRemoteDeviceSerials(qint32 device, qint32 replication)
{
    purgeSerialIndex<RemoteDeviceUsage>(Archive::ObjectRef(kUsageArray, RemoteDeviceUsage::kKind), device,
                                        replication);
}

void removeThirdPartyDeviceSerials(qint32 device, qint32 replication)
{
    purgeSerialIndex<ThirdPartyDeviceUsage>(Archive::ObjectRef(kUsageArray, ThirdPartyDeviceUsage::kKind), device,
                                            replication);
}

void setRdmUidFixture(quint64 rdmUid, qint32 fixture)
{
    if (fixture == -1)
        return;
    if (const Archive::ObjectPtr<FixtureUsage> copy = editRecord<FixtureUsage>())
        copy->rdmUidIndex[rdmUid] = fixture;
}

void removeRdmUid(quint64 rdmUid, qint32 fixture)
{
    if (const Archive::ObjectPtr<FixtureUsage> copy = editRecord<FixtureUsage>())
        updateOwnedEntry(copy->rdmUidIndex, rdmUid, fixture, false);
}

void updateKinetPowerSupplyNumber(quint32 number, qint32 supply, bool add)
{
    if (supply == -1)
        return;
    if (const Archive::ObjectPtr<KinetPowerSupplyUsage> copy = editRecord<KinetPowerSupplyUsage>())
        updateOwnedEntry(copy->suppliesByNumber, number, supply, add);
}

void updateKinetPowerSupplyAddress(quint32 address, qint32 supply, bool add)
{
    if (address == 0 || supply == -1)
        return;
    if (const Archive::ObjectPtr<KinetPowerSupplyUsage> copy = editRecord<KinetPowerSupplyUsage>())
        updateOwnedEntry(copy->suppliesByAddress, address, supply, add);
}

void updateUniverseUnicastAddresses(qint32 universe, const std::set<quint32> &addresses, bool add)
{
    if (universe == -1)
        return;
    const Archive::ObjectPtr<UniverseUsage> copy = editRecord<UniverseUsage>();
    if (!copy)
        return;
    for (const quint32 address : addresses) {
        if (address != 0)
            updateOwnedEntry(copy->universesByUnicastAddress, address, universe, add);
    }
}

void setCustomPresetFolder(qint32 preset, qint32 folder)
{
    setFolder(&ObjectFolderUsage::customPresetFolders, preset, folder);
}

void setDmxRecordingFolder(qint32 recording, qint32 folder)
{
    setFolder(&ObjectFolderUsage::dmxRecordingFolders, recording, folder);
}

void setMediaClipFolder(qint32 clip, qint32 folder)
{
    setFolder(&ObjectFolderUsage::mediaClipFolders, clip, folder);
}

void setStaticSceneFolder(qint32 scene, qint32 folder)
{
    setFolder(&ObjectFolderUsage::staticSceneFolders, scene, folder);
}

void removeCustomPresetFolder(qint32 preset)
{
    removeFolder(&ObjectFolderUsage::customPresetFolders, preset);
}

void removeDmxRecordingFolder(qint32 recording)
{
    removeFolder(&ObjectFolderUsage::dmxRecordingFolders, recording);
}

void removeMediaClipFolder(qint32 clip)
{
    removeFolder(&ObjectFolderUsage::mediaClipFolders, clip);
}

void removeStaticSceneFolder(qint32 scene)
{
    removeFolder(&ObjectFolderUsage::staticSceneFolders, scene);
}

void setInterfaceOfFont(qint32 font, qint32 configuration)
{
    if (font == -1 || configuration == -1)
        return;
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        copy->interfaceOfObject.try_emplace(font, configuration);
}

void removeInterfaceOfFont(qint32 font, qint32 configuration)
{
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        updateOwnedEntry(copy->interfaceOfObject, font, configuration, false);
}

void addControlName(qint32 configuration, const QString &name, qint32 control)
{
    if (control == -1)
        return;
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        copy->duzirireByKey[{configuration, name}].insert(quint32(control));
}

void removeControlName(qint32 configuration, const QString &name, qint32 control)
{
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        updateSetEntry(copy->duzirireByKey, {configuration, name}, quint32(control), false);
}

void addIrSlot(qint32 configuration, quint8 irSlot, qint32 control, qint32 part)
{
    if (control == -1 || irSlot == kNoIrSlot)
        return;
    if (const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>())
        copy->irSlotIndex.insert({control, part}, {configuration, qint32(irSlot)});
}

void removeIrSlot(qint32 configuration, quint8 irSlot, qint32 control)
{
    const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>();
    if (!copy)
        return;
    const std::pair<qint32, qint32> slot(configuration, qint32(irSlot));
    const std::pair<qint32, qint32> *owner = copy->irSlotIndex.findFirst(slot);
    if (owner && owner->first == control)
        copy->irSlotIndex.eraseSecond(slot);
}

void addControlIrSlots(qint32 configuration, qint32 control, const std::array<quint8, 3> &irSlots)
{
    for (std::size_t i = 0; i < irSlots.size(); ++i)
        addIrSlot(configuration, irSlots[i], control, qint32(i + 1));
}

void removeControlIrSlots(qint32 configuration, qint32 control)
{
    const Archive::ObjectPtr<InterfaceControlUsage> copy = editRecord<InterfaceControlUsage>();
    if (!copy)
        return;
    for (qint32 part = 1; part <= 3; ++part) {
        const std::pair<qint32, qint32> *slot = copy->irSlotIndex.findSecond({control, part});
        if (slot && slot->first == configuration)
            copy->irSlotIndex.eraseFirst({control, part});
    }
}

void addBackgroundElementOwner(qint32 element, Archive::ArrayId ownerArray, qint32 owner)
{
    if (element == -1 || owner == -1)
        return;
    if (const Archive::ObjectPtr<LayoutUsage> copy = editRecord<LayoutUsage>())
        copy->layoutUsers.try_emplace(element, ownerArray, owner, Archive::kCurrentDatabase);
}

void removeBackgroundElementOwner(qint32 element)
{
    if (const Archive::ObjectPtr<LayoutUsage> copy = editRecord<LayoutUsage>())
        copy->layoutUsers.erase(element);
}

// ---- Pixture-group membership ----

namespace {

void updateMember(PixtureGroupUsage &usage, quint32 packedKey, qint32 group, bool add)
{
    if (group < 0)
        return;
    if (add) {
        if (!setBit(usage.pixtureGroupsByPixture[packedKey], std::size_t(group)))
            debugPrintf("Usage tracker: pixture group %d is beyond the largest bitset\n", int(group));
        return;
    }
    const auto found = usage.pixtureGroupsByPixture.find(packedKey);
    if (found == usage.pixtureGroupsByPixture.end())
        return;
    clearBit(found->second, std::size_t(group));
    if (found->second.none())
        usage.pixtureGroupsByPixture.erase(found);
    else
        trimClearTail(found->second);
}

} // namespace

void updatePixtureGroupMember(quint32 packedKey, qint32 group, bool add)
{
    if (const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>())
        updateMember(*copy, packedKey, group, add);
}

void updatePixtureGroupMembersBitset(qint32 container, const UsageBitset &indexes, qint32 group, bool add)
{
    const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>();
    if (!copy)
        return;
    for (auto index = indexes.find_first(); index != UsageBitset::npos; index = indexes.find_next(index))
        updateMember(*copy, packPixtureKey(qint64(index), container), group, add);
}

void updatePixtureGroupMembersList(qint32 container, const std::vector<qint64> &indexes, qint32 group, bool add)
{
    updatePixtureGroupMembers(container, indexes.data(), indexes.size(), group, add);
}

void updatePixtureGroupMembers(qint32 container, const qint64 *indexes, std::size_t count, qint32 group, bool add)
{
    const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>();
    if (!copy)
        return;
    for (std::size_t i = 0; i < count; ++i)
        updateMember(*copy, packPixtureKey(indexes[i], container), group, add);
}

} // namespace UsageTracker
