#include "components/lx_engine/output/Universe.h"

#include "components/lx_engine/output/DaliInterface.h"
#include "components/lx_engine/output/KinetPowerSupply.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Universe::kTypeCode, "Universe", &Archive::factoryOf<Universe>};

constexpr quint8 kDefaultSacnPriority = 100;
} // namespace

Universe::Universe()
{
    m_channelPriorities.fill(kUseUniversePriority);
}

Universe::Universe(qint32 controllerId, const UniverseAddress &address)
    : m_controllerId(controllerId)
    , m_address(address)
{
    m_channelPriorities.fill(kUseUniversePriority);
    if (address.kind == UniverseKind::ArtNet) {
        m_option = kModeAutomatic;
    } else if (address.kind == UniverseKind::Sacn) {
        m_option = kDefaultSacnPriority;
        m_sacnMode = kModeMulticast;
    }
}

quint8 Universe::transmissionMode() const
{
    if (m_address.kind == UniverseKind::ArtNet)
        return m_option;
    if (isSacn())
        return m_sacnMode;
    return 0;
}

void Universe::setTransmissionMode(quint8 mode)
{
    if (m_address.kind == UniverseKind::ArtNet)
        m_option = mode;
    else if (isSacn())
        m_sacnMode = mode;
}

void Universe::setSacnPriority(quint8 priority)
{
    if (isSacn())
        m_option = priority;
}

void Universe::setChannelPriority(int channel, quint8 value)
{
    if (isSacn() && channel >= 0 && channel < kChannelCount)
        m_channelPriorities[size_t(channel)] = value;
}

void Universe::setChannelPriorities(const ChannelValues &values)
{
    if (isSacn())
        m_channelPriorities = values;
}

void Universe::setYoxOutputKind(quint16 kind)
{
    const auto isYox = [](quint16 k) { return k == UniverseKind::YoxDmx || k == UniverseKind::YoxSdi; };
    if (isYox(m_address.kind) && isYox(kind) && kind != m_address.kind)
        m_address.kind = kind;
}

std::pair<Universe::PatchSet::const_iterator, bool> Universe::addPatchRecord(const PatchRecord &record)
{
    return m_patch.insert(record);
}

void Universe::removePatchRecord(const PatchRecord &record)
{
    m_patch.erase(record);
}

std::pair<Universe::XevPatchSet::const_iterator, bool> Universe::addXevPatchRecord(const XevPatchRecord &record)
{
    return m_xevPatch.insert(record);
}

void Universe::removeXevPatchRecord(const XevPatchRecord &record)
{
    m_xevPatch.erase(record);
}

quint16 Universe::displayNumber(Archive::DatabaseId databaseId) const
{
    switch (m_address.kind) {
    case UniverseKind::Dmx:
    case UniverseKind::Vostrand:
    case UniverseKind::Sacn:
        return quint16(quint16(m_address.number) + 1);
    case UniverseKind::Kinet:
    case UniverseKind::YoxDmx:
    case UniverseKind::YoxSdi:
        return quint16(m_address.port + 1);
    case UniverseKind::Dali:
        return m_address.universeNumber(databaseId);
    default:
        return quint16(m_address.number);
    }
}

quint32 Universe::sortCode(Archive::DatabaseId databaseId) const
{
    // Loads keep references as stored, so every referenced object may be
    // missing; the stored number keeps the order stable then.
    const quint32 number = m_address.number;
    switch (m_address.kind) {
    case UniverseKind::Kinet:
        if (const auto supply = Archive::getObject<KinetPowerSupply>(Archive::ObjectId(number), databaseId))
            return (supply->number() << 16) | m_address.port;
        return (number << 16) | m_address.port;
    case UniverseKind::WukDmx:
        if (const auto device = Archive::getObject<RemoteDevice>(Archive::ObjectId(number), databaseId))
            return (quint32(device->key().type) << 8) | device->key().number;
        return quint16(number);
    case UniverseKind::YoxDmx:
    case UniverseKind::YoxSdi:
        if (const auto device = Archive::getObject<RemoteDevice>(Archive::ObjectId(number), databaseId))
            return (quint32(device->key().type) << 24) | (quint32(device->key().number) << 16) | m_address.port;
        return (number << 16) | m_address.port;
    case UniverseKind::Dali:
        if (const auto interface = Archive::getObject<DaliInterface>(Archive::ObjectId(number), databaseId))
            return interface->userObjectId().number();
        return number;
    default:
        return quint16(number);
    }
}

void Universe::load(InStream &stream)
{
    const quint16 version = stream.version();
    quint32 controller = 0;
    stream >> controller;
    m_controllerId = qint32(controller);

    stream.beginElement(UniverseAddress::kRecordTag);
    m_address = readUniverseAddress(stream);
    stream.endElement(UniverseAddress::kRecordTag);

    if (m_address.kind == UniverseKind::ArtNet) {
        if (version >= kUnicastVersion) {
            stream >> m_option;
        } else {
            bool broadcast = false;
            stream >> broadcast;
            m_option = broadcast ? kModeBroadcast : kModeAutomatic;
        }
    } else if (isSacn()) {
        stream >> m_option;
        if (version >= kChannelPrioritiesVersion)
            Archive::readValue(stream, m_channelPriorities); // more than 512 fails the load
        if (version < kKeptChannelPrioritiesVersion)
            m_channelPriorities.fill(kUseUniversePriority);
        m_sacnMode = kModeMulticast;
        if (version >= kSacnModeVersion)
            stream >> m_sacnMode;
    }

    m_unicastAddresses.clear();
    if (version >= kUnicastVersion)
        Archive::readValue(stream, m_unicastAddresses);

    m_patch.clear();
    if (version >= kPatchVersion)
        Archive::readValue(stream, m_patch);

    m_xevPatch.clear();
    if (version >= kXevPatchVersion) {
        XevPatchSet stored;
        Archive::readValue(stream, stored);
        if (version < kXevTargetAsKeptVersion) {
            // These versions stored each target one higher; lowering them
            // can change the order, so the set is rebuilt.
            for (XevPatchRecord record : stored) {
                record.target -= 1;
                m_xevPatch.insert(record);
            }
        } else {
            m_xevPatch = std::move(stored);
        }
    }

    if (version >= kFirstTrailingWordVersion && version <= kLastTrailingWordVersion) {
        quint32 ignored = 0;
        stream >> ignored;
    }
}

void Universe::save(OutStream &stream) const
{
    stream << quint32(m_controllerId);
    stream.beginElement(UniverseAddress::kRecordTag, true);
    m_address.save(stream);
    stream.endElement(UniverseAddress::kRecordTag);
    if (m_address.kind == UniverseKind::ArtNet) {
        stream << m_option;
    } else if (isSacn()) {
        stream << m_option;
        Archive::writeValue(stream, m_channelPriorities);
        stream << m_sacnMode;
    }
    Archive::writeValue(stream, m_unicastAddresses);
    Archive::writeValue(stream, m_patch);
    Archive::writeValue(stream, m_xevPatch);
}

int Universe::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Universe::clone() const
{
    auto copy = std::make_unique<Universe>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
