#pragma once

// Single-entry updates of the usage tracker: when a command changes one
// indexed property of an existing object (the controller a device hangs
// off, a device's number or serial, a trigger's controller, an RDM UID, an
// object's folder...), it moves the one index entry that the property feeds
// instead of unregistering the whole object. Property commands remove the
// old value and add the new one in their apply step, the opposite in their
// revert step.
//
// Contract shared by every operation here:
// - Edits go to the calling thread's writable copy of the record, so an
//   open edit transaction is needed (Archive::archive_exception 14
//   otherwise, not caught here).
// - Object number -1 is never entered. Owner sets ("objects by owner") keep
//   an owner's key when its last member goes; the other sets lose it.
// - "Insert if absent" keeps an existing value, "set" overwrites it.
// - A removal by key erases the entry only when it names the object being
//   removed, so a project with duplicate keys (two universes with one
//   unicast address, two supplies with one number) keeps the survivor's
//   entry.
//
// Thread: the thread that edits the project (the GUI thread).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace UsageTracker {

// ---- Owner sets ----

// controller -> compositions (CompositionUsage).
LX_ENGINE_EXPORT void updateCompositionController(qint32 composition, qint32 controller, bool add);
// composition -> adjustments (AdjustmentUsage).
LX_ENGINE_EXPORT void updateAdjustmentComposition(qint32 adjustment, qint32 composition, bool add);
// controller -> remote devices (RemoteDeviceUsage); controller -1 does nothing.
LX_ENGINE_EXPORT void addRemoteDeviceController(qint32 device, qint32 controller);
LX_ENGINE_EXPORT void removeRemoteDeviceController(qint32 device, qint32 controller);
// controller -> other makers' devices (ThirdPartyDeviceUsage); -1 does nothing.
LX_ENGINE_EXPORT void addThirdPartyDeviceController(qint32 device, qint32 controller);
LX_ENGINE_EXPORT void removeThirdPartyDeviceController(qint32 device, qint32 controller);
// touch-interface configuration -> touch devices (RemoteDeviceUsage).
LX_ENGINE_EXPORT void updateTouchDeviceConfiguration(qint32 configuration, qint32 device, bool add);
// a page's link value -> pages (InterfaceControlUsage).
LX_ENGINE_EXPORT void updatePageLink(qint32 linkValue, qint32 page, bool add);

// ---- Controller references of triggers, conditions and actions ----
// A reference is a controller's object number or a role value -1 to -7.
// References -7 to -1 other than -4 change nothing; -4 is entered without a
// feature count; any other value counts one user of feature 31 more (add)
// or less (remove) and is entered.

// triggersByConditionController of TriggerUsage.
LX_ENGINE_EXPORT void addTriggerConditionController(qint32 controllerReference, qint32 trigger);
LX_ENGINE_EXPORT void removeTriggerConditionController(qint32 controllerReference, qint32 trigger);
// Array 16: triggersByController; 18: actionsByController; any other array
// changes no map (the feature count still applies).
LX_ENGINE_EXPORT void addTriggerController(qint32 controllerReference, Archive::ArrayId arrayId, qint32 object);
LX_ENGINE_EXPORT void removeTriggerController(qint32 controllerReference, Archive::ArrayId arrayId, qint32 object);

// ---- Remote-device type references (deviceTypeUsers of RemoteDeviceUsage) ----

// (16-bit device type, user array 16, 17 or 18) -> users; the key goes with
// its last user.
LX_ENGINE_EXPORT void addRemoteDeviceReference(quint16 deviceType, Archive::ArrayId userArray, qint32 user);
LX_ENGINE_EXPORT void removeRemoteDeviceReference(quint16 deviceType, Archive::ArrayId userArray, qint32 user);

// ---- Key indexes ----

// (type byte, device number byte) -> remote device: set; -1 erases the key.
LX_ENGINE_EXPORT void setRemoteDeviceNumber(std::pair<quint8, quint8> key, qint32 device);
// (hardware type, device number) -> device of another maker: set; -1 erases.
LX_ENGINE_EXPORT void setThirdPartyDeviceNumber(std::pair<quint16, quint16> key, qint32 device);

// (8-bit type, serial) -> (device, replication), insert if absent; an empty
// serial is not entered.
LX_ENGINE_EXPORT void addRemoteDeviceSerial(qint32 device, qint32 replication, quint8 type, const QString &serial);
// (16-bit hardware type, serial) -> (device, replication), insert if absent.
LX_ENGINE_EXPORT void addThirdPartyDeviceSerial(qint32 device, qint32 replication, quint16 type,
                                                const QString &serial);
// Erase the device's serial entries of `replication`, or of all
// replications for -1 (the record joins the transaction even when nothing
// matches).
LX_ENGINE_EXPORT void removeRemoteDeviceSerials(qint32 device, qint32 replication);
LX_ENGINE_EXPORT void removeThirdPartyDeviceSerials(qint32 device, qint32 replication);

// RDM UID -> fixture (FixtureUsage): set; removal when it names `fixture`.
LX_ENGINE_EXPORT void setRdmUidFixture(quint64 rdmUid, qint32 fixture);
LX_ENGINE_EXPORT void removeRdmUid(quint64 rdmUid, qint32 fixture);

// KiNET power supplies: user number -> supply and address -> supply, insert
// if absent; removal when the entry names `supply`. Address 0 is never
// entered.
LX_ENGINE_EXPORT void updateKinetPowerSupplyNumber(quint32 number, qint32 supply, bool add);
LX_ENGINE_EXPORT void updateKinetPowerSupplyAddress(quint32 address, qint32 supply, bool add);

// Each non-zero unicast address -> universe, insert if absent; removal of
// the entries that name `universe`.
LX_ENGINE_EXPORT void updateUniverseUnicastAddresses(qint32 universe, const std::set<quint32> &addresses,
                                                     bool add);

// Object -> folder (ObjectFolderUsage): set, and erase.
LX_ENGINE_EXPORT void setCustomPresetFolder(qint32 preset, qint32 folder);
LX_ENGINE_EXPORT void setDmxRecordingFolder(qint32 recording, qint32 folder);
LX_ENGINE_EXPORT void setMediaClipFolder(qint32 clip, qint32 folder);
LX_ENGINE_EXPORT void setStaticSceneFolder(qint32 scene, qint32 folder);
LX_ENGINE_EXPORT void removeCustomPresetFolder(qint32 preset);
LX_ENGINE_EXPORT void removeDmxRecordingFolder(qint32 recording);
LX_ENGINE_EXPORT void removeMediaClipFolder(qint32 clip);
LX_ENGINE_EXPORT void removeStaticSceneFolder(qint32 scene);

// Font-data object -> the interface configuration that puts it in one of
// its font-style slots: insert if absent; removal when it names
// `configuration`.
LX_ENGINE_EXPORT void setInterfaceOfFont(qint32 font, qint32 configuration);
LX_ENGINE_EXPORT void removeInterfaceOfFont(qint32 font, qint32 configuration);

// (configuration, control name) -> controls; the key goes with its last
// control.
LX_ENGINE_EXPORT void addControlName(qint32 configuration, const QString &name, qint32 control);
LX_ENGINE_EXPORT void removeControlName(qint32 configuration, const QString &name, qint32 control);

// The IR slots of the parts of controls.
inline constexpr quint8 kNoIrSlot = 255;
// (configuration, slot) <-> (control, part), insert if absent (a slot taken
// by another part, or a part that has a slot already, stays as it is).
LX_ENGINE_EXPORT void addIrSlot(qint32 configuration, quint8 irSlot, qint32 control, qint32 part);
// Erases (configuration, slot) when it belongs to `control`.
LX_ENGINE_EXPORT void removeIrSlot(qint32 configuration, quint8 irSlot, qint32 control);
// addIrSlot for parts 1, 2 and 3 with the slots of `irSlots` (index 0 is
// part 1); kNoIrSlot is skipped.
LX_ENGINE_EXPORT void addControlIrSlots(qint32 configuration, qint32 control, const std::array<quint8, 3> &irSlots);
// Erases the entries of parts 1 to 3 of `control` in `configuration`.
LX_ENGINE_EXPORT void removeControlIrSlots(qint32 configuration, qint32 control);

// Background element (array 51) -> (0, owner array, owner): a layout (23)
// or the project properties (0, 0); insert if absent.
LX_ENGINE_EXPORT void addBackgroundElementOwner(qint32 element, Archive::ArrayId ownerArray, qint32 owner);
LX_ENGINE_EXPORT void removeBackgroundElementOwner(qint32 element);

// ---- Pixture-group membership (pixtureGroupsByPixture of PixtureGroupUsage) ----

// Sets (add) or clears the group's bit in the bitset of the packed pixture
// key; the key goes when its last bit does.
LX_ENGINE_EXPORT void updatePixtureGroupMember(quint32 packedKey, qint32 group, bool add);
// The same for each pixture index of `container`: the set bits of `indexes`
// in ascending order, or the list in its order.
LX_ENGINE_EXPORT void updatePixtureGroupMembersBitset(qint32 container, const UsageBitset &indexes, qint32 group,
                                                      bool add);
LX_ENGINE_EXPORT void updatePixtureGroupMembersList(qint32 container, const std::vector<qint64> &indexes,
                                                    qint32 group, bool add);
LX_ENGINE_EXPORT void updatePixtureGroupMembers(qint32 container, const qint64 *indexes, std::size_t count,
                                                qint32 group, bool add);

} // namespace UsageTracker
