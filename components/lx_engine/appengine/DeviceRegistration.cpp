#include "components/lx_engine/appengine/DeviceRegistration.h"

#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/ReferenceUpdates.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/PixtureGroup.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/ThirdPartyDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <limits>
#include <utility>

namespace UsageTracker {

namespace {

namespace Feature = GuiFeatureNumber;

constexpr Archive::ArrayId kRemoteDeviceArray = 20;
constexpr Archive::ArrayId kPixtureGroupArray = 44;

// ---- Remote devices: the steps that depend on the type ----

void countRemoteDeviceType(quint8 type, bool add)
{
    auto enabler = [add](qint32 feature) {
        add ? addGuiFeatureEnabler(feature) : removeGuiFeatureEnabler(feature);
    };
    auto user = [add](qint32 feature) {
        add ? addGuiFeatureReference(feature) : removeGuiFeatureReference(feature);
    };
    switch (type) {
    case 101:
    case 102:
    case 103:
    case 119:
        enabler(Feature::kWukDmx);
        enabler(Feature::kDigitalAnalogIo);
        enabler(Feature::kSerial);
        break;
    case 104:
    case 107:
        enabler(Feature::kRemoteDevice104);
        break;
    case 105:
        enabler(Feature::kMidi);
        enabler(Feature::kTimecode);
        enabler(Feature::kAudio);
        break;
    case 106:
    case 115:
        // DALI assignments are made after the count and taken back before
        // it, below.
        user(Feature::kDali);
        break;
    case 109:
    case 110:
    case 114:
        user(Feature::kYox);
        break;
    case 116:
    case 117:
    case 118:
        user(Feature::kTouchDevices);
        break;
    default:
        break;
    }
}

bool isDaliDevice(quint8 type)
{
    return type == 106 || type == 115;
}

bool isTouchPanel(quint8 type)
{
    return type >= 111 && type <= 113;
}

bool isTouchStation(quint8 type)
{
    return type >= 116 && type <= 118;
}

} // namespace

// ---- Remote devices ----

void addRemoteDevice(const RemoteDevice &device)
{
    const qint32 object = device.objectId();
    if (object < 0)
        return;
    const quint8 type = device.type();
    addGuiFeatureEnabler(Feature::kWuk);
    setRemoteDeviceNumber({type, device.number()}, object);
    addRemoteDeviceController(object, device.controller());
    for (const auto &[replication, serial] : device.serialNumbers())
        addRemoteDeviceSerial(object, qint32(replication), type, serial);

    countRemoteDeviceType(type, true);
    if (isDaliDevice(type)) {
        for (int port = 0; port < deviceDaliPortCount(type); ++port)
            addDaliInterfaceAssignment(device.daliInterface(port), kRemoteDeviceArray, object, port);
    } else if (isTouchPanel(type)) {
        const qint32 setting = device.panelObject();
        if (setting != -1) {
            if (const Archive::ObjectPtr<RemoteDeviceUsage> copy = editRecord<RemoteDeviceUsage>())
                copy->devicesBySetting.try_emplace(setting, object);
        }
    } else if (isTouchStation(type)) {
        if (device.hasInterfaceConfiguration() && device.interfaceConfiguration() != -1)
            updateTouchDeviceConfiguration(device.interfaceConfiguration(), object, true);
    }
}

void removeRemoteDevice(const RemoteDevice &device)
{
    const qint32 object = device.objectId();
    if (object < 0)
        return;
    const quint8 type = device.type();
    removeGuiFeatureEnabler(Feature::kWuk);
    const Archive::ObjectPtr<RemoteDeviceUsage> copy = editRecord<RemoteDeviceUsage>();
    if (copy) {
        // Another device of the same key takes the entry over, as a fresh
        // registration would give it.
        const auto key = std::make_pair(type, device.number());
        const auto found = copy->deviceNumberIndex.find(key);
        if (found != copy->deviceNumberIndex.end() && found->second == object) {
            eraseOrPass(copy->deviceNumberIndex, found,
                        survivingObject<RemoteDevice>(object, false, [&key](const RemoteDevice &other) {
                            return other.type() == key.first && other.number() == key.second;
                        }));
        }
    }
    removeRemoteDeviceController(object, device.controller());
    removeRemoteDeviceSerials(object, -1);

    if (isDaliDevice(type)) {
        const Archive::ConstObjectPtr<DaliInterfaceUsage> dali = record<DaliInterfaceUsage>();
        for (int port = 0; port < deviceDaliPortCount(type); ++port) {
            const qint32 interface = device.daliInterface(port);
            if (interface == -1 || !dali)
                continue;
            // Only this port's own assignment: an interface that another
            // owner holds (a damaged project) stays assigned to it.
            const auto assignment = dali->interfaceAssignments.find(interface);
            if (assignment != dali->interfaceAssignments.end()
                && assignment->second == UserReference{kRemoteDeviceArray, object, port})
                removeDaliInterfaceAssignment(interface);
        }
    }
    countRemoteDeviceType(type, false);
    if (!copy)
        return;
    if (isTouchPanel(type)) {
        const qint32 setting = device.panelObject();
        if (setting != -1)
            eraseEntryNaming(copy->devicesBySetting, setting, object);
    } else if (isTouchStation(type)) {
        auto &sets = copy->touchDevicesByInterface;
        for (auto entry = sets.begin(); entry != sets.end();) {
            if (entry->second.erase(quint32(object)) != 0 && entry->second.empty())
                entry = sets.erase(entry);
            else
                ++entry;
        }
    }
}

// ---- Other makers' devices ----

void addThirdPartyDevice(const ThirdPartyDevice &device)
{
    const qint32 object = device.objectId();
    if (object < 0)
        return;
    const quint16 type = quint16(device.key().type);
    setThirdPartyDeviceNumber({type, device.key().number}, object);
    addThirdPartyDeviceController(object, device.controllerId());
    for (const auto &[replication, serial] : device.serialNumbers())
        addThirdPartyDeviceSerial(object, qint32(replication), type, serial);
    if (type >= 1 && type <= 5)
        addGuiFeatureEnabler(Feature::kAdvatekPixLite);
}

void removeThirdPartyDevice(const ThirdPartyDevice &device)
{
    const qint32 object = device.objectId();
    if (object < 0)
        return;
    const quint16 type = quint16(device.key().type);
    if (const Archive::ObjectPtr<ThirdPartyDeviceUsage> copy = editRecord<ThirdPartyDeviceUsage>()) {
        const auto found = copy->deviceNumberIndex.find({type, quint16(device.key().number)});
        if (found != copy->deviceNumberIndex.end() && found->second == object) {
            eraseOrPass(copy->deviceNumberIndex, found,
                        survivingObject<ThirdPartyDevice>(object, false, [&device](const ThirdPartyDevice &other) {
                            return other.key().type == device.key().type && other.key().number == device.key().number;
                        }));
        }
    }
    removeThirdPartyDeviceController(object, device.controllerId());
    removeThirdPartyDeviceSerials(object, -1);
    if (type >= 1 && type <= 5)
        removeGuiFeatureEnabler(Feature::kAdvatekPixLite);
}

// ---- Universes ----

namespace {

bool hasNumberBitset(quint16 kind)
{
    return kind == 1 || kind == 2 || kind == 4 || kind == 16 || kind == 1024;
}

// True when a universe other than `universe` of `owner` has the same kind
// and universe number in the calling thread's view.
bool otherUniverseHasNumber(const UniverseUsage &usage, qint32 owner, qint32 universe, quint16 kind, quint16 number)
{
    const auto members = usage.universesByOwner.find(owner);
    if (members == usage.universesByOwner.end())
        return false;
    for (const quint32 other : members->second) {
        if (qint32(other) == universe)
            continue;
        const Archive::ConstObjectPtr<Universe> read = Archive::getObjectInContext<Universe>(qint32(other));
        if (read && read->kind() == kind && quint16(read->address().number) == number)
            return true;
    }
    return false;
}

// Owner argument of forEachOtherUniverse: universes of every owner.
constexpr qint32 kAnyOwner = std::numeric_limits<qint32>::min();

// Calls `visit` with every registered universe other than `removed`, read in
// the calling thread's view: with an owner when universesByOwner lists it,
// without one (-1) when its array holds it. With `owner` other than
// kAnyOwner, only that owner's universes; an owner other than -1 is looked up
// in universesByOwner without walking the array.
template <class Visit>
void forEachOtherUniverse(const UniverseUsage &usage, qint32 owner, qint32 removed, Visit &&visit)
{
    if (owner != -1 && owner != kAnyOwner) {
        const auto members = usage.universesByOwner.find(owner);
        if (members == usage.universesByOwner.end())
            return;
        for (const quint32 other : members->second) {
            if (qint32(other) == removed)
                continue;
            const Archive::ConstObjectPtr<Universe> read = Archive::getObjectInContext<Universe>(qint32(other));
            if (read && read->controllerId() == owner)
                visit(*read);
        }
        return;
    }
    if (!Archive::findArray(Universe::kArrayId))
        return;
    Archive::ArrayIterator<Universe> universes = Archive::arrayIteratorInContext(Universe::kArrayId);
    while (universes.next()) {
        const Universe &other = *universes;
        const qint32 otherOwner = other.controllerId();
        if (other.objectId() == removed || (owner != kAnyOwner && otherOwner != owner))
            continue;
        if (otherOwner != -1) {
            const auto members = usage.universesByOwner.find(otherOwner);
            if (members == usage.universesByOwner.end() || !members->second.contains(quint32(other.objectId())))
                continue;
        }
        visit(other);
    }
}

// The universe that registering the project afresh would leave under a key
// that `removed` held: among the other registered universes that `matches`,
// the highest-numbered (registration goes in ascending number and
// overwrites), or the lowest when `firstKeeps` (registration keeps the
// first); -1 when none matches.
template <class Matches>
qint32 survivingUniverse(const UniverseUsage &usage, qint32 owner, qint32 removed, bool firstKeeps,
                         Matches &&matches)
{
    qint32 survivor = -1;
    forEachOtherUniverse(usage, owner, removed, [&](const Universe &other) {
        const qint32 id = other.objectId();
        if (matches(other) && (survivor == -1 || (firstKeeps ? id < survivor : id > survivor)))
            survivor = id;
    });
    return survivor;
}

// Removal of `removed` from a key -> universe map that registration fills by
// overwriting: when the entry names it, the entry passes to the surviving
// universe that `matches`, or goes when there is none.
template <class Map, class Matches>
void eraseOrRepoint(const UniverseUsage &usage, Map &map, const typename Map::key_type &key, qint32 owner,
                    qint32 removed, Matches &&matches)
{
    const auto found = map.find(key);
    if (found == map.end() || found->second != removed)
        return;
    eraseOrPass(map, found, survivingUniverse(usage, owner, removed, false, matches));
}

// Removal of the unicast addresses of `removed`: an address whose entry it
// holds passes to the lowest-numbered other universe that lists it (the
// first registered keeps an address), or goes.
void removeUniverseUnicastAddresses(UniverseUsage &usage, const Universe &removed)
{
    const qint32 object = removed.objectId();
    for (const quint32 address : removed.unicastAddresses()) {
        const auto found = usage.universesByUnicastAddress.find(address);
        if (address == 0 || found == usage.universesByUnicastAddress.end() || found->second != object)
            continue;
        eraseOrPass(usage.universesByUnicastAddress, found,
                    survivingUniverse(usage, kAnyOwner, object, true, [address](const Universe &other) {
                        return other.unicastAddresses().contains(address);
                    }));
    }
}

} // namespace

void updateUniverseKindIndexes(const Universe &universe, bool add)
{
    const qint32 object = universe.objectId();
    if (object < 0)
        return;
    const qint32 owner = universe.controllerId();
    const UniverseAddress &address = universe.address();
    const quint16 kind = address.kind;

    if (kind == 8) {
        if (const Archive::ObjectPtr<KinetPowerSupplyUsage> copy = editRecord<KinetPowerSupplyUsage>()) {
            KinetUniverseIndex &index = copy->kinetUniverseIndex;
            if (add) {
                index.insert(object, address);
            } else {
                const auto held = index.byAddress().find(address);
                const bool holder = held != index.byAddress().end() && held->second == object;
                index.eraseUniverse(object);
                // The first registered universe keeps an address: the
                // lowest-numbered duplicate takes it over.
                const Archive::ConstObjectPtr<UniverseUsage> usage = record<UniverseUsage>();
                if (holder && usage) {
                    const qint32 survivor = survivingUniverse(*usage, kAnyOwner, object, true,
                                                              [&address](const Universe &other) {
                                                                  return other.kind() == 8 && other.address() == address;
                                                              });
                    if (survivor != -1)
                        index.insert(survivor, address);
                }
            }
        }
    } else if (const Archive::ObjectPtr<UniverseUsage> copy = editRecord<UniverseUsage>()) {
        // Indexes by owner leave universes without one (-1) out.
        const quint32 number = address.number;
        if (hasNumberBitset(kind) && owner != -1) {
            const quint16 universeNumber = quint16(number);
            if (add) {
                UsageBitset &bits = copy->usedUniverseNumbers[owner][kind];
                if (bits.size() != UniverseUsage::kUniverseNumberBits)
                    bits = makeBitset(UniverseUsage::kUniverseNumberBits);
                if (!setBit(bits, universeNumber, bits.size()))
                    debugPrintf("Usage tracker: universe %d has number %u, beyond the used-number set\n", object,
                                unsigned(universeNumber));
            } else if (!otherUniverseHasNumber(*copy, owner, object, kind, universeNumber)) {
                // A set left empty goes, and an owner left without sets, so
                // that add then remove leaves what a rebuild would make.
                const auto byOwner = copy->usedUniverseNumbers.find(owner);
                if (byOwner != copy->usedUniverseNumbers.end()) {
                    const auto bits = byOwner->second.find(kind);
                    if (bits != byOwner->second.end()) {
                        clearBit(bits->second, universeNumber);
                        if (bits->second.none())
                            byOwner->second.erase(bits);
                    }
                    if (byOwner->second.empty())
                        copy->usedUniverseNumbers.erase(byOwner);
                }
            }
        } else if (kind == 32 && owner != -1) {
            if (add)
                copy->kind32UniverseByOwner[owner] = object;
            else
                eraseOrRepoint(*copy, copy->kind32UniverseByOwner, owner, owner, object,
                               [](const Universe &other) { return other.kind() == 32; });
        } else if (kind == 64 || kind == 512) {
            // Keyed by number alone: a universe of any owner may share it.
            auto &byNumber = kind == 64 ? copy->kind64Universes : copy->kind512Universes;
            if (add)
                byNumber[number] = object;
            else
                eraseOrRepoint(*copy, byNumber, number, kAnyOwner, object, [kind, number](const Universe &other) {
                    return other.kind() == kind && other.address().number == number;
                });
        } else if (kind == 128) {
            updateSetEntry(copy->kind128Universes, number, quint32(object), add);
        } else if (kind == 256) {
            updateSetEntry(copy->kind256Universes, number, quint32(object), add);
        }
    }
    if (add) {
        updateUniverseUnicastAddresses(object, universe.unicastAddresses(), true);
    } else if (const Archive::ObjectPtr<UniverseUsage> copy = editRecord<UniverseUsage>()) {
        removeUniverseUnicastAddresses(*copy, universe);
    }
}

void addUniverse(const Universe &universe)
{
    const qint32 object = universe.objectId();
    if (object < 0)
        return;
    const qint32 owner = universe.controllerId();
    if (const Archive::ObjectPtr<UniverseUsage> copy = editRecord<UniverseUsage>()) {
        if (owner != -1)
            copy->universesByOwner[owner].insert(quint32(object));
        copy->universesByAddress[{owner, universe.address()}] = object;
    }
    updateUniverseKindIndexes(universe, true);
    addUniverseKindFeature(universe.kind());
}

void removeUniverse(const Universe &universe)
{
    const qint32 object = universe.objectId();
    if (object < 0)
        return;
    const qint32 owner = universe.controllerId();
    // The kind indexes look for surviving universes of the owner, so they go
    // first, while this one is still listed.
    updateUniverseKindIndexes(universe, false);
    if (const Archive::ObjectPtr<UniverseUsage> copy = editRecord<UniverseUsage>()) {
        const auto members = copy->universesByOwner.find(owner);
        if (members != copy->universesByOwner.end()) {
            members->second.erase(quint32(object));
            if (members->second.empty())
                copy->universesByOwner.erase(members);
        }
        // A duplicate of the same owner and address takes the entry over, as
        // a fresh registration would give it.
        const auto key = std::make_pair(owner, universe.address());
        const auto sameKey = copy->universesByAddress.key_comp();
        eraseOrRepoint(*copy, copy->universesByAddress, key, owner, object, [&](const Universe &other) {
            const auto otherKey = std::make_pair(other.controllerId(), other.address());
            return !sameKey(key, otherKey) && !sameKey(otherKey, key);
        });
    }
    removeUniverseKindFeature(universe.kind());
}

// ---- Pixtures ----

void recordPixture(quint32 number, quint32 packedKey)
{
    const qint32 owner = pixtureKeyContainer(packedKey);
    if (const Archive::ObjectPtr<PixtureUsage> copy = editRecord<PixtureUsage>())
        copy->pixtureNumberIndexes[owner].insert(pixtureKeyIndex(packedKey), number);
    logRefusedTake("pixture", number, owner, takeNumber(kPixtureArray, number, false, owner));
}

void forgetPixtureNumber(quint32 number, quint32 packedKey)
{
    const qint32 owner = pixtureKeyContainer(packedKey);
    const qint32 index = pixtureKeyIndex(packedKey);
    const Archive::ObjectPtr<PixtureUsage> copy = editRecord<PixtureUsage>();
    if (!copy)
        return;
    bool owned = true;
    const auto indexes = copy->pixtureNumberIndexes.find(owner);
    if (indexes != copy->pixtureNumberIndexes.end()) {
        // Another pixture listed with this number holds it: its take counted,
        // this one's was refused.
        const qint32 *holder = indexes->second.findFirst(number);
        owned = holder == nullptr || *holder == index;
        indexes->second.eraseFirst(index);
    }
    if (owned)
        releaseNumber(kPixtureArray, number, owner);
}

void addPixture(quint32 packedKey, const Pixture &pixture)
{
    addUsage(FixtureModel::kArrayId, pixture.fixtureModel(), kPixtureArray, qint32(packedKey));
    recordPixture(pixture.number(), packedKey);
}

void removePixture(quint32 packedKey, const Pixture &pixture)
{
    removeUsage(FixtureModel::kArrayId, pixture.fixtureModel(), kPixtureArray, qint32(packedKey));
    forgetPixtureNumber(pixture.number(), packedKey);
}

// ---- Pixture containers ----

namespace {

template <class Visit>
void forEachUsedSlot(const PixtureContainer &container, Visit &&visit)
{
    // Every used slot, also while the container's element total is 0 (the
    // slot map's own walk skips everything then).
    const FixtureSlotMap &slots = container.slots();
    const quint32 end = slots.endIndex();
    for (quint32 index = 0; index < end; ++index) {
        if (slots.isUsed(index))
            visit(index, slots.at(index));
    }
}

} // namespace

void addPixtureContainer(const PixtureContainer &container)
{
    const qint32 object = container.objectId();
    if (object < 0)
        return;
    if (const Archive::ObjectPtr<PixtureUsage> copy = editRecord<PixtureUsage>())
        copy->pixtureNumbersByContainer.try_emplace(object, PixtureUsage::kContainerPoolCapacity);
    if (const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>())
        copy->pixtureGroupNumbersByContainer.try_emplace(object, kNumberPoolCapacity);
    forEachUsedSlot(container, [object](quint32 index, const Pixture &pixture) {
        addPixture(packPixtureKey(index, object), pixture);
    });
}

void removePixtureContainer(const PixtureContainer &container)
{
    const qint32 object = container.objectId();
    if (object < 0)
        return;
    forEachUsedSlot(container, [object](quint32 index, const Pixture &pixture) {
        removePixture(packPixtureKey(index, object), pixture);
    });
    if (const Archive::ObjectPtr<PixtureUsage> copy = editRecord<PixtureUsage>()) {
        copy->pixtureNumbersByContainer.erase(object);
        const qint32 owner = pixtureKeyContainer(packPixtureKey(0, object));
        const auto indexes = copy->pixtureNumberIndexes.find(owner);
        if (indexes != copy->pixtureNumberIndexes.end() && indexes->second.empty())
            copy->pixtureNumberIndexes.erase(indexes);
        // Containers from 255 on share the pool of owner -1, made on demand.
        if (owner == -1) {
            const auto shared = copy->pixtureNumbersByContainer.find(-1);
            if (shared != copy->pixtureNumbersByContainer.end() && shared->second.takenCount() <= 1)
                copy->pixtureNumbersByContainer.erase(shared);
        }
    }
    if (const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>())
        copy->pixtureGroupNumbersByContainer.erase(object);
}

// ---- Pixture groups ----

namespace {

std::vector<qint64> memberIndexes(const PixtureGroup &group)
{
    return std::vector<qint64>(group.members().begin(), group.members().end());
}

} // namespace

void addPixtureGroupMembers(const PixtureGroup &group)
{
    if (group.objectId() < 0)
        return;
    updatePixtureGroupMembersList(group.container(), memberIndexes(group), group.objectId(), true);
}

void addPixtureGroup(const PixtureGroup &group)
{
    const qint32 object = group.objectId();
    if (object < 0)
        return;
    const qint32 container = group.container();
    logRefusedTake("pixture group", group.number(), container,
                   takeNumber(kPixtureGroupArray, group.number(), true, container));
    if (const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>()) {
        if (!setBit(copy->pixtureGroupsByContainer[container], std::size_t(object)))
            debugPrintf("Usage tracker: pixture group %d is beyond the group set\n", object);
    }
    addPixtureGroupMembers(group);
}

void removePixtureGroup(const PixtureGroup &group)
{
    const qint32 object = group.objectId();
    if (object < 0)
        return;
    const qint32 container = group.container();
    if (const Archive::ObjectPtr<PixtureGroupUsage> copy = editRecord<PixtureGroupUsage>()) {
        const auto bits = copy->pixtureGroupsByContainer.find(container);
        // A number another group of the container also carries stays taken:
        // that group's take is the one that counted.
        bool shared = false;
        if (bits != copy->pixtureGroupsByContainer.end()) {
            for (auto other = bits->second.find_first(); other != UsageBitset::npos && !shared;
                 other = bits->second.find_next(other)) {
                if (qint32(other) == object)
                    continue;
                const Archive::ConstObjectPtr<PixtureGroup> read = Archive::getObjectInContext<PixtureGroup>(qint32(other));
                shared = read && read->number() == group.number();
            }
        }
        if (!shared)
            releaseNumber(kPixtureGroupArray, group.number(), container);
        if (bits != copy->pixtureGroupsByContainer.end()) {
            clearBit(bits->second, std::size_t(object));
            // The add made the container's entry; its last group takes it away.
            if (bits->second.none())
                copy->pixtureGroupsByContainer.erase(bits);
            else
                trimClearTail(bits->second);
        }
    }
    updatePixtureGroupMembersList(container, memberIndexes(group), object, false);
}

} // namespace UsageTracker
