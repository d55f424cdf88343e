#include "components/lx_engine/output/DaliInterface.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariant>

#include <stdexcept>

namespace {

const Archive::TypeRegistration s_registration{DaliInterface::kTypeCode, "DaliInterface",
                                               &Archive::factoryOf<DaliInterface>};
const Archive::TypeRegistration s_legacyRegistration{DaliInterface::kLegacyPatchEntryTag, "LegacyStreamedData"};

constexpr qsizetype kContextObjectNumber = 0;
constexpr qsizetype kContextLegacyData = 2;
// Every 8-bit key once: more entries than this is a damaged stream.
constexpr quint32 kByteKeyCapacity = 256;

// %1 the stored count, %2 what is counted, %3 the capacity.
constexpr char kCountOverCapacity[] = "Stored count %1 of %2 exceeds its capacity of %3";

// Reads a "map" element of at most `capacity` entries into `map`, which it
// empties first.
template <class Map>
void readBoundedMap(InStream &stream, Map &map, quint32 capacity, const char *what)
{
    stream.beginElement(StreamCode::Map);
    quint32 count = 0;
    stream >> count;
    if (count > capacity)
        throw std::runtime_error(
            QString::fromLatin1(kCountOverCapacity).arg(count).arg(QLatin1String(what)).arg(capacity).toStdString());
    map.clear();
    for (quint32 i = 0; i < count; ++i) {
        typename Map::key_type key{};
        Archive::readValue(stream, key);
        Archive::readValue(stream, map[key]);
    }
    stream.endElement(StreamCode::Map);
}

// The load context of this load, or null when the stream carries none (the
// clipboard, tests, any stream opened without one).
LegacyStreamedData *legacyData(const InStream &stream)
{
    const QVariant value = stream.contextValue(kContextLegacyData);
    if (!value.isValid() || !value.canConvert<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>().get();
}

} // namespace

DaliInterface::DaliInterface()
{
    Groups &deviceGroups = m_groups[kFrameDevice];
    for (quint32 number = 0; number < groupCapacity(kFrameDevice); ++number)
        deviceGroups.emplace(number, DaliGroup());
}

quint32 DaliInterface::groupCapacity(quint8 frameType)
{
    switch (frameType) {
    case kFrameGear:
    case kFrameThird:
        return 16;
    case kFrameDevice:
        return 32;
    default:
        return 0;
    }
}

bool DaliInterface::canCreateGroup(quint8 frameType, qint32 number) const
{
    // Frame type 24 has all its groups from creation.
    if (frameType == kFrameDevice)
        return false;
    const quint32 capacity = groupCapacity(frameType);
    if (groupCount(frameType) >= capacity)
        return false;
    if (number == -1)
        return true;
    return number >= 0 && quint32(number) < capacity && !hasGroup(frameType, quint32(number));
}

qint32 DaliInterface::createGroup(quint8 frameType, qint32 number)
{
    if (!canCreateGroup(frameType, number))
        return -1;
    if (number == -1) {
        number = 0;
        while (hasGroup(frameType, quint32(number)))
            ++number;
    }
    m_groups[frameType].emplace(quint32(number), DaliGroup());
    return number;
}

quint32 DaliInterface::groupCount(quint8 frameType) const
{
    const auto it = m_groups.find(frameType);
    return it == m_groups.end() ? 0 : quint32(it->second.size());
}

DaliInterface::Groups DaliInterface::groups(quint8 frameType) const
{
    const auto it = m_groups.find(frameType);
    return it == m_groups.end() ? Groups() : it->second;
}

bool DaliInterface::hasGroup(quint8 frameType, quint32 number) const
{
    const auto it = m_groups.find(frameType);
    return it != m_groups.end() && it->second.count(number) != 0;
}

void DaliInterface::setGroup(quint8 frameType, quint32 number, const DaliGroup &group)
{
    if (number >= kGroupNumberLimit)
        return;
    m_groups[frameType][number] = group;
}

DaliGroup DaliInterface::takeGroup(quint8 frameType, quint32 number)
{
    const auto it = m_groups.find(frameType);
    if (it == m_groups.end())
        return DaliGroup();
    const auto group = it->second.find(number);
    if (group == it->second.end())
        return DaliGroup();
    DaliGroup taken = std::move(group->second);
    it->second.erase(group);
    return taken;
}

DaliDeviceInstances DaliInterface::device(quint8 address) const
{
    const auto it = m_devices.find(address);
    return it == m_devices.end() ? DaliDeviceInstances() : it->second;
}

void DaliInterface::setDevice(quint8 address, const DaliDeviceInstances &record)
{
    m_devices[address] = record;
}

quint8 DaliInterface::instanceCount(quint8 address) const
{
    const auto it = m_devices.find(address);
    return it == m_devices.end() ? 0 : it->second.instanceCount;
}

void DaliInterface::setInstanceCount(quint8 address, quint8 count)
{
    DaliDeviceInstances &record = m_devices[address];
    record.instanceCount = count;
    record.instances.clear();
}

DaliDeviceInstances::Instance DaliInterface::instance(quint8 address, quint8 number) const
{
    const auto it = m_devices.find(address);
    if (it == m_devices.end())
        return DaliDeviceInstances::Instance();
    const auto instance = it->second.instances.find(number);
    return instance == it->second.instances.end() ? DaliDeviceInstances::Instance() : instance->second;
}

DaliDeviceInstances::Instance &DaliInterface::editInstance(quint8 address, quint8 number)
{
    return m_devices[address].instances[number];
}

void DaliInterface::setInstanceEnabled(quint8 address, quint8 number, bool enabled)
{
    editInstance(address, number).enabled = enabled;
}

void DaliInterface::setInstancePrimaryGroup(quint8 address, quint8 number, quint8 group)
{
    editInstance(address, number).primaryGroup = group;
}

void DaliInterface::setInstanceEventScheme(quint8 address, quint8 number, qint32 scheme)
{
    editInstance(address, number).eventScheme = scheme;
}

void DaliInterface::setInstanceEventPriority(quint8 address, quint8 number, quint8 priority)
{
    editInstance(address, number).eventPriority = priority;
}

void DaliInterface::setInstanceEventFilter(quint8 address, quint8 number, quint32 filter)
{
    editInstance(address, number).eventFilter = filter;
}

bool DaliInterface::swapDevices(quint8 a, quint8 b)
{
    const auto first = m_devices.find(a);
    if (first == m_devices.end())
        return false;
    const auto second = m_devices.find(b);
    if (second == m_devices.end()) {
        DaliDeviceInstances moved = std::move(first->second);
        m_devices.erase(first);
        m_devices[b] = std::move(moved);
    } else {
        std::swap(first->second, second->second);
    }
    return true;
}

bool DaliInterface::deviceFlag(quint8 address) const
{
    const auto it = m_devices.find(address);
    return it != m_devices.end() && (it->second.flags & DaliDeviceInstances::kFlagShowOccupied) != 0;
}

void DaliInterface::loadLegacyPatch(InStream &stream)
{
    const bool records = stream.version() >= kLegacyRecordVersion;
    // Without a load context the entries are read and dropped.
    LegacyStreamedData *legacy = legacyData(stream);
    std::vector<LegacyStreamedData::DaliPatchEntry> *patch = nullptr;
    if (legacy)
        patch = &legacy->daliPatches[stream.contextValue(kContextObjectNumber).toUInt()];

    stream.beginElement(StreamCode::Vector);
    // Bounded here; the entries are appended as they are read, so a count
    // beyond the bytes left fails on the read, not on an allocation.
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Vector);
    for (quint32 i = 0; i < count; ++i) {
        LegacyStreamedData::DaliPatchEntry entry;
        if (records) {
            stream.beginElement(kLegacyPatchEntryTag);
            stream >> entry.fixture >> entry.value;
            stream.endElement(kLegacyPatchEntryTag);
        } else {
            stream >> entry.fixture;
            entry.value = 1;
        }
        if (patch)
            patch->push_back(entry);
    }
    stream.endElement(StreamCode::Vector);
}

void DaliInterface::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kUserObjectIdVersion) {
        Archive::readValue(stream, m_id);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        m_id = UserObjectId(number, name);
    }
    if (version < kNoLegacyPatchVersion)
        loadLegacyPatch(stream);
    if (version >= kFrameTypesVersion) {
        quint8 frameTypes = 0;
        stream >> frameTypes;
        for (quint8 i = 0; i < frameTypes; ++i) {
            quint8 frameType = 0;
            stream >> frameType;
            readBoundedMap(stream, m_groups[frameType], kGroupNumberLimit, "DALI groups");
        }
        readBoundedMap(stream, m_devices, kByteKeyCapacity, "DALI devices");
    } else {
        readBoundedMap(stream, m_groups[kFrameGear], kGroupNumberLimit, "DALI groups");
    }
    stream >> m_overrideTests;
    Archive::readValue(stream, m_testSettings);
}

void DaliInterface::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_id);
    stream << quint8(m_groups.size());
    for (const auto &[frameType, groups] : m_groups) {
        stream << frameType;
        Archive::writeValue(stream, groups);
    }
    Archive::writeValue(stream, m_devices);
    stream << m_overrideTests;
    Archive::writeValue(stream, m_testSettings);
}

int DaliInterface::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaliInterface::clone() const
{
    auto copy = std::make_unique<DaliInterface>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
