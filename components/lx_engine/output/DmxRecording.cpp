#include "components/lx_engine/output/DmxRecording.h"

#include "components/lx_engine/output/UniverseAddress.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{DmxRecording::kTypeCode, "DmxRecording",
                                               &Archive::factoryOf<DmxRecording>};

// The last part of a path written with either separator: recordings are
// imported on every platform and the path is kept as written.
QString fileNameOf(const QString &path)
{
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(separator + 1);
}
} // namespace

quint16 DmxRecording::protocolFromText(const QString &text)
{
    if (text == QLatin1String("artnet"))
        return kProtocolArtNet;
    if (text == QLatin1String("sacn"))
        return kProtocolSacn;
    return kProtocolOther;
}

BitVector DmxRecording::setUniverses(const BitVector &universes)
{
    BitVector previous = std::exchange(m_universes, universes);
    if (m_universes.size() > kMaxUniverseCount)
        m_universes.resize(kMaxUniverseCount);
    return previous;
}

bool DmxRecording::isRecorded(quint16 universe) const
{
    return universe < m_universes.size() && m_universes.test(universe);
}

qint32 DmxRecording::outputTarget(quint16 universe) const
{
    const auto it = m_outputMapping.find(universe);
    return it == m_outputMapping.end() ? kNoTarget : it->second;
}

qint32 DmxRecording::setOutputTarget(quint16 universe, qint32 target)
{
    if (!isRecorded(universe))
        return kNoTarget;
    const qint32 previous = outputTarget(universe);
    m_outputMapping[universe] = target;
    return previous;
}

quint16 DmxRecording::recordedUniverseFor(qint32 target) const
{
    for (const auto &[universe, mapped] : m_outputMapping) {
        if (mapped == target && isRecorded(universe))
            return universe;
    }
    return kNoUniverse;
}

void DmxRecording::removeOutputTargets(qint32 target)
{
    // Also the mappings of universes no longer recorded: left behind, they
    // would name a deleted Universe.
    std::erase_if(m_outputMapping, [target](const auto &entry) { return entry.second == target; });
}

bool DmxRecording::mapsTo(qint32 target) const
{
    for (const auto &entry : m_outputMapping) {
        if (entry.second == target)
            return true;
    }
    return false;
}

quint16 DmxRecording::recordedUniverseFeeding(qint32 target, quint16 universeNumber) const
{
    const quint16 mapped = recordedUniverseFor(target);
    if (mapped != kNoUniverse)
        return mapped;
    return isRecorded(universeNumber) ? universeNumber : kNoUniverse;
}

void DmxRecording::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_name >> m_description >> m_recordingId >> m_duration >> m_protocol >> m_universes;
    Archive::Internal::checkCount(m_universes.size(), kMaxUniverseCount, StreamCode::BitVector);
    stream >> m_frameRate >> m_resourceId >> m_filePath;

    m_outputMapping.clear();
    if (version >= kOutputMappingVersion) {
        stream.beginElement(StreamCode::Map);
        const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
        for (quint32 i = 0; i < count; ++i) {
            quint16 universe = 0;
            quint32 target = 0;
            stream >> universe >> target;
            m_outputMapping[universe] = qint32(target);
        }
        stream.endElement(StreamCode::Map);
    } else if (version >= kMappingAddressesVersion) {
        // Mapped to universe addresses; dropped.
        std::map<quint16, UniverseAddress> earlier;
        Archive::readValue(stream, earlier);
    } else if (version >= kMappingPairsVersion) {
        // Mapped to pairs of 16-bit numbers; dropped.
        std::map<quint16, std::pair<quint16, quint16>> earlier;
        Archive::readValue(stream, earlier);
    }
}

void DmxRecording::save(OutStream &stream) const
{
    stream << m_name << m_description << m_recordingId << m_duration << m_protocol << m_universes << m_frameRate
           << m_resourceId << m_filePath;
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_outputMapping.size());
    for (const auto &[universe, target] : m_outputMapping)
        stream << universe << quint32(target);
    stream.endElement(StreamCode::Map);
}

int DmxRecording::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DmxRecording::clone() const
{
    auto copy = std::make_unique<DmxRecording>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString dmxRecordingDisplayName(qint32 recordingNumber, bool withoutExtension, bool *fromFile,
                                Archive::DatabaseId databaseId)
{
    if (recordingNumber < 0)
        return QString();
    const auto recording = Archive::getObject<DmxRecording>(Archive::ObjectId(recordingNumber), databaseId);
    if (!recording)
        return QString();
    if (fromFile)
        *fromFile = recording->name().isEmpty();
    if (!recording->name().isEmpty())
        return recording->name();
    QString fileName = fileNameOf(recording->filePath());
    if (withoutExtension) {
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            fileName.truncate(dot);
    }
    return fileName;
}
