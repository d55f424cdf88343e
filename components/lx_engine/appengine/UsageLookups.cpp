#include "components/lx_engine/appengine/UsageLookups.h"

#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectRef.h"

#include <algorithm>
#include <vector>

namespace UsageTracker {

namespace {

constexpr qint32 kFixtureArray = 2;
constexpr qint32 kSceneArray = 48;
constexpr qint32 kStationArray = 50;
constexpr qint32 kFixtureInstanceArray = 4;
constexpr quint32 kNoUniverseNumber = 0xFFFF;

// Remote-device type codes, by the letters the catalogue writes them as.
constexpr quint8 typeOf(char letter)
{
    return quint8(100 + (letter - 'd'));
}

// How a remote device's universes are found.
enum class DeviceUniverses {
    None,
    WukDmx, // kind64Universes under the device
    Dali,   // kind512Universes under each DALI port's interface
    Yox,    // kind128Universes or kind256Universes under the device
};

DeviceUniverses universesKindOf(quint8 type)
{
    if (type == typeOf('e') || type == typeOf('f') || type == typeOf('g') || type == typeOf('w'))
        return DeviceUniverses::WukDmx;
    if (type == typeOf('j') || type == typeOf('s'))
        return DeviceUniverses::Dali;
    if (type == typeOf('m') || type == typeOf('n') || type == typeOf('r'))
        return DeviceUniverses::Yox;
    return DeviceUniverses::None;
}

// The Yox table of a device: DMX while its output protocol is 0, SPI
// otherwise.
const SetMap &yoxTableOf(const UniverseUsage &universes, const RemoteDevice &device)
{
    return device.protocol() == 0 ? universes.kind128Universes : universes.kind256Universes;
}

template <class Map>
qint32 valueIn(const Map &map, const typename Map::key_type &key)
{
    const auto found = map.find(key);
    return found == map.end() ? -1 : found->second;
}

// The universes of a device, read from `universes` (each -1 is skipped
// by the callers), in port order for DALI devices.
std::vector<qint32> deviceUniverses(const UniverseUsage &universes, const RemoteDevice &device)
{
    std::vector<qint32> found;
    const qint32 object = qint32(device.objectId());
    switch (universesKindOf(device.type())) {
    case DeviceUniverses::WukDmx:
        found.push_back(valueIn(universes.kind64Universes, quint32(object)));
        break;
    case DeviceUniverses::Dali:
        for (int port = 0; port < deviceDaliPortCount(device.type()); ++port) {
            const qint32 daliInterface = device.daliInterface(port);
            if (daliInterface != -1)
                found.push_back(valueIn(universes.kind512Universes, quint32(daliInterface)));
        }
        break;
    case DeviceUniverses::Yox: {
        const SetMap &table = yoxTableOf(universes, device);
        const auto set = table.find(quint32(object));
        if (set != table.end()) {
            for (const quint32 universe : set->second)
                found.push_back(qint32(universe));
        }
        break;
    }
    case DeviceUniverses::None:
        break;
    }
    return found;
}

// Sets a bit of a caller's (or a freshly made) set; an index beyond it is
// logged and skipped, never written.
void setCallerBit(UsageBitset &bits, qint32 index, const char *what)
{
    if (index < 0 || !setBit(bits, std::size_t(index), bits.size()))
        debugPrintf("UsageTracker: %s %d lies beyond the set of %zu bits; skipped\n", what, index, bits.size());
}

const Archive::ObjectRef kControllerUsageAddress{UsageTracker::kUsageArray, ControllerUsage::kKind};
const Archive::ObjectRef kRemoteDeviceUsageAddress{UsageTracker::kUsageArray, RemoteDeviceUsage::kKind};
const Archive::ObjectRef kThirdPartyDeviceUsageAddress{UsageTracker::kUsageArray, ThirdPartyDeviceUsage::kKind};

// The two-way number index of array 2, 48 or 50 in the calling thread's
// view, and the record that keeps it alive.
struct NumberIndexRef
{
    Archive::ConstObjectPtr<Archive::ObjectBase> record;
    const TwoWayNumberIndex *index = nullptr;
};

NumberIndexRef numberIndexOf(qint32 array)
{
    switch (array) {
    case kFixtureArray:
        if (const auto read = record<FixtureUsage>())
            return {read, &read->fixtureNumberIndex};
        break;
    case kSceneArray:
        if (const auto read = record<SceneUsage>())
            return {read, &read->sceneNumberIndex};
        break;
    case kStationArray:
        if (const auto read = record<StationUsage>())
            return {read, &read->stationNumberIndex};
        break;
    default:
        break;
    }
    return {};
}

qint32 stepObject(qint32 array, qint32 object, bool forward)
{
    const NumberIndexRef ref = numberIndexOf(array);
    if (!ref.index || ref.index->size() < 2)
        return -1;
    return forward ? nextByUserNumber(object, *ref.index) : previousByUserNumber(object, *ref.index);
}

qint32 stepPixture(quint32 packedKey, bool forward)
{
    const Archive::ConstObjectPtr<PixtureUsage> read = record<PixtureUsage>(View::Committed);
    if (!read)
        return -1;
    const auto index = read->pixtureNumberIndexes.find(pixtureKeyContainer(packedKey));
    if (index == read->pixtureNumberIndexes.end())
        return -1;
    const qint32 pixture = pixtureKeyIndex(packedKey);
    return forward ? nextByUserNumber(pixture, index->second) : previousByUserNumber(pixture, index->second);
}

} // namespace

// ---- Serial numbers ----

SerialEntry findControllerBySerial(quint8 type, const QString &serial)
{
    return lookupSerialIndex<ControllerUsage>(kControllerUsageAddress, NodeKey::TypeVariant(type), serial);
}

SerialEntry findRemoteDeviceBySerial(quint8 type, const QString &serial)
{
    return lookupSerialIndex<RemoteDeviceUsage>(kRemoteDeviceUsageAddress, NodeKey::TypeVariant(type), serial);
}

SerialEntry findThirdPartyDeviceBySerial(ThirdPartyDevices::HardwareType type, const QString &serial)
{
    return lookupSerialIndex<ThirdPartyDeviceUsage>(kThirdPartyDeviceUsageAddress, NodeKey::TypeVariant(type),
                                                    serial);
}

bool isKnownController(const NodeKey &key)
{
    if (key.typeIndex() != NodeKey::kOwnTypeIndex || !isControllerType(key.ownType()))
        return false;
    const SerialEntry found = findControllerBySerial(key.ownType(), key.serial());
    return found.first != -1 && found.second != -1;
}

// ---- Device numbers ----

qint32 findRemoteDeviceByNumber(quint8 type, quint8 number)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> read = record<RemoteDeviceUsage>();
    return read ? valueIn(read->deviceNumberIndex, std::make_pair(type, number)) : -1;
}

bool isRemoteDeviceNumberUsed(quint8 type, quint8 number)
{
    const Archive::ConstObjectPtr<RemoteDeviceUsage> read = record<RemoteDeviceUsage>(View::Committed);
    return read && read->deviceNumberIndex.contains(std::make_pair(type, number));
}

bool isThirdPartyDeviceNumberUsed(quint16 type, quint16 number)
{
    const Archive::ConstObjectPtr<ThirdPartyDeviceUsage> read = record<ThirdPartyDeviceUsage>(View::Committed);
    return read && read->deviceNumberIndex.contains(std::make_pair(type, number));
}

// ---- KiNET power supplies ----

qint32 findKinetPowerSupplyByNumber(quint32 number)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> read = record<KinetPowerSupplyUsage>();
    return read ? valueIn(read->suppliesByNumber, number) : -1;
}

qint32 findKinetPowerSupplyByAddress(quint32 address)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> read = record<KinetPowerSupplyUsage>();
    return read ? valueIn(read->suppliesByAddress, address) : -1;
}

bool isKinetAddressUsed(quint32 address)
{
    return address != 0 && findKinetPowerSupplyByAddress(address) != -1;
}

qint32 kinetPortUniverse(qint32 supply, quint16 port)
{
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> read = record<KinetPowerSupplyUsage>();
    if (!read || supply < 0)
        return -1;
    const UniverseAddress address{UniverseKind::Kinet, quint32(supply), port};
    const auto &byAddress = read->kinetUniverseIndex.byAddress();
    const auto found = findUniverseAddress(address, byAddress);
    return found == byAddress.end() ? -1 : found->second;
}

UsageBitset kinetPowerSupplyUniverses(const UsageBitset &supplies)
{
    UsageBitset result = makeBitset(kUniverseBitsetSize);
    const Archive::ConstObjectPtr<KinetPowerSupplyUsage> read = record<KinetPowerSupplyUsage>();
    if (!read)
        return result;
    const auto &byAddress = read->kinetUniverseIndex.byAddress();
    for (auto supply = supplies.find_first(); supply != UsageBitset::npos; supply = supplies.find_next(supply)) {
        const auto object = Archive::getObject<KinetPowerSupply>(Archive::ObjectId(supply));
        if (!object)
            continue;
        // The port count comes from the file; the index holds at most the
        // ports patched, so the walk stops at the last port it can find.
        const quint32 ports = std::min<quint32>(object->portCount(), 0x10000u);
        for (quint32 port = 0; port < ports; ++port) {
            const UniverseAddress address{UniverseKind::Kinet, quint32(supply), quint16(port)};
            const auto found = findUniverseAddress(address, byAddress);
            if (found != byAddress.end())
                setCallerBit(result, found->second, "KiNET universe");
        }
    }
    return result;
}

// ---- Universes ----

qint32 findUniverse(qint32 owner, const UniverseAddress &address)
{
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>();
    return read ? valueIn(read->universesByAddress, std::make_pair(owner, address)) : -1;
}

qint32 mappedUniverse(qint32 daliInterface)
{
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>();
    return read && daliInterface >= 0 ? valueIn(read->kind512Universes, quint32(daliInterface)) : -1;
}

bool isUniverseKeyUsed(qint32 owner, const UniverseAddress &address)
{
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>();
    if (!read)
        return false;
    switch (address.kind) {
    case UniverseKind::Dmx:
    case UniverseKind::Vostrand:
    case UniverseKind::ArtNet:
    case UniverseKind::Sacn:
    case UniverseKind::Plinmar: {
        const quint32 number = address.number & 0xFFFFu;
        if (number == kNoUniverseNumber)
            return false;
        const auto byOwner = read->usedUniverseNumbers.find(owner);
        if (byOwner == read->usedUniverseNumbers.end())
            return false;
        const auto bits = byOwner->second.find(address.kind);
        return bits != byOwner->second.end() && number < bits->second.size() && bits->second.test(number);
    }
    case UniverseKind::Dvi:
        return read->kind32UniverseByOwner.contains(owner);
    case UniverseKind::WukDmx:
        return read->kind64Universes.contains(address.number);
    case UniverseKind::Dali:
        return read->kind512Universes.contains(address.number);
    default:
        return false;
    }
}

void addRemoteDeviceUniverses(qint32 device, UsageBitset &bits)
{
    if (device < 0)
        return;
    const auto object = Archive::getObjectInContext<RemoteDevice>(Archive::ObjectId(device));
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>();
    if (!object || !read)
        return;
    for (const qint32 universe : deviceUniverses(*read, *object)) {
        if (universe != -1)
            setCallerBit(bits, universe, "universe");
    }
}

UsageBitset remoteDeviceUniverses(qint32 device)
{
    UsageBitset result = makeBitset(kUniverseBitsetSize);
    addRemoteDeviceUniverses(device, result);
    return result;
}

UsageBitset universesOfRemoteDevices(const UsageBitset &devices)
{
    UsageBitset result = makeBitset(kUniverseBitsetSize);
    for (auto device = devices.find_first(); device != UsageBitset::npos; device = devices.find_next(device))
        addRemoteDeviceUniverses(qint32(device), result);
    return result;
}

UsageBitset universesOfRemoteDeviceSet(const ObjectNumberSet &devices)
{
    UsageBitset result = makeBitset(kUniverseBitsetSize);
    for (const quint32 device : devices)
        addRemoteDeviceUniverses(qint32(device), result);
    return result;
}

bool hasRemoteDeviceUniverse(qint32 device)
{
    if (device < 0)
        return false;
    const auto object = Archive::getObject<RemoteDevice>(Archive::ObjectId(device));
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>(View::Committed);
    if (!object || !read)
        return false;
    const std::vector<qint32> universes = deviceUniverses(*read, *object);
    return std::any_of(universes.begin(), universes.end(), [](qint32 universe) { return universe != -1; });
}

bool isRemoteDeviceUniverseOwnedBy(qint32 device, qint32 owner)
{
    if (device < 0)
        return false;
    const auto object = Archive::getObject<RemoteDevice>(Archive::ObjectId(device));
    const Archive::ConstObjectPtr<UniverseUsage> read = record<UniverseUsage>(View::Committed);
    if (!object || !read)
        return false;
    const auto ownedBy = [owner](qint32 universe) {
        const auto found = Archive::getObject<Universe>(Archive::ObjectId(universe));
        return found && found->controllerId() == owner;
    };
    const std::vector<qint32> universes = deviceUniverses(*read, *object);
    if (universesKindOf(object->type()) == DeviceUniverses::Yox)
        return std::any_of(universes.begin(), universes.end(), ownedBy);
    // Wuk DMX has one universe; on a DALI device the first port that has a
    // universe decides, whatever the later ports hold.
    for (const qint32 universe : universes) {
        if (universe != -1)
            return ownedBy(universe);
    }
    return false;
}

// ---- User numbers ----

qint32 fixtureByUserNumber(quint32 number)
{
    const Archive::ConstObjectPtr<FixtureUsage> read = record<FixtureUsage>();
    if (!read)
        return -1;
    const qint32 *fixture = read->fixtureNumberIndex.findFirst(number);
    return fixture ? *fixture : -1;
}

qint32 nextObjectByUserNumber(qint32 array, qint32 object)
{
    return stepObject(array, object, true);
}

qint32 previousObjectByUserNumber(qint32 array, qint32 object)
{
    return stepObject(array, object, false);
}

qint32 nextPixtureByUserNumber(quint32 packedPixtureKey)
{
    return stepPixture(packedPixtureKey, true);
}

qint32 previousPixtureByUserNumber(quint32 packedPixtureKey)
{
    return stepPixture(packedPixtureKey, false);
}

qint64 findPixtureByUserNumber(quint32 number, qint32 container)
{
    const Archive::ConstObjectPtr<PixtureUsage> read = record<PixtureUsage>();
    if (!read)
        return -1;
    // Containers from 255 on share the entry of the saturated container byte.
    const qint32 entry = pixtureKeyContainer(packPixtureKey(0, container));
    const auto index = read->pixtureNumberIndexes.find(entry);
    if (index == read->pixtureNumberIndexes.end())
        return -1;
    const qint32 *pixture = index->second.findFirst(number);
    return pixture ? qint64(packPixtureKey(*pixture, container)) : -1;
}

// ---- Other keys ----

qint32 findDmxRecording(const QUuid &uuid)
{
    const Archive::ConstObjectPtr<DmxRecordingUsage> read = record<DmxRecordingUsage>(View::Committed);
    return read ? valueIn(read->recordingsByUuid, uuid) : -1;
}

qint32 findIoModule(const QUuid &uuid)
{
    const Archive::ConstObjectPtr<IoModuleUsage> read = record<IoModuleUsage>();
    return read ? valueIn(read->modulesByUuid, uuid) : -1;
}

qint32 fixtureModelByKeyNumber(qint32 keyNumber)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> read = record<FixtureModelUsage>();
    if (!read)
        return -1;
    const FixtureModelIndex::Entry *entry = read->modelIndex.findByKey(keyNumber);
    return entry ? entry->objectNumber : -1;
}

qint32 findFixtureModel(qint32 keyNumber, const QUuid &uuid)
{
    const Archive::ConstObjectPtr<FixtureModelUsage> read = record<FixtureModelUsage>();
    if (!read)
        return -1;
    const FixtureModelIndex::Entry *byKey = read->modelIndex.findByKey(keyNumber);
    if (byKey && byKey->objectNumber != -1)
        return byKey->objectNumber;
    if (uuid.isNull())
        return -1;
    const FixtureModelIndex::Entry *byUuid = read->modelIndex.findByUuid(uuid);
    return byUuid ? byUuid->objectNumber : -1;
}

qint32 fixtureOfRdmUid(quint64 uid)
{
    const Archive::ConstObjectPtr<FixtureUsage> read = record<FixtureUsage>(View::Committed);
    return read ? valueIn(read->rdmUidIndex, uid) : -1;
}

qint32 layoutItemArray(qint32 layout)
{
    return isControllerLayout(layout) ? qint32(kPixtureArray) : kFixtureInstanceArray;
}

} // namespace UsageTracker
