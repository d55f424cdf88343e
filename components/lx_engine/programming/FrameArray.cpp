#include "components/lx_engine/programming/FrameArray.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{FrameArray::kTypeCode, "FrameArray", &Archive::factoryOf<FrameArray>};

// Format versions at which the stored form changed.
constexpr quint16 kDiscardedWordFirst = 33;  // an unused int32 from here ...
constexpr quint16 kDiscardedWordLast = 149;  // ... to here
constexpr quint16 kIdsFirst = 112;           // the ids and source from here ...
constexpr quint16 kIdsGapFirst = 120;        // ... except from here ...
constexpr quint16 kIdsGapLast = 124;         // ... to here
constexpr quint16 kAllIdsVersion = 150;      // all 41 ids from here on
constexpr quint16 kSourceArrayVersion = 524; // the source array from here on

bool holdsIds(quint16 v)
{
    return (v >= kIdsFirst && v < kIdsGapFirst) || v > kIdsGapLast;
}
} // namespace

FrameArray::FrameArray()
{
    m_uuids[0] = QUuid::createUuid();
}

FrameArray::FrameArray(qint32 sourceArray, qint32 sourceObject) : FrameArray()
{
    setSource(sourceArray, sourceObject);
}

QUuid FrameArray::frameId(uint frame) const
{
    if (frame >= uint(kFrameSlots))
        return QUuid();
    return m_uuids[std::size_t(frame) + 1];
}

void FrameArray::renewFrameId(uint frame)
{
    QB_ASSERT(frame < uint(kFrameSlots));
    m_uuids[std::size_t(frame) + 1] = QUuid::createUuid();
}

void FrameArray::clearFrameId(uint frame)
{
    QB_ASSERT(frame < uint(kFrameSlots));
    m_uuids[std::size_t(frame) + 1] = QUuid();
}

QUuid FrameArray::controllerUuid(int controllerNumber) const
{
    if (controllerNumber < 0)
        return QUuid();
    return frameId(uint(controllerNumber));
}

void FrameArray::setControllerUuid(int controllerNumber, const QUuid &uuid)
{
    QB_ASSERT(controllerNumber >= 0 && controllerNumber < kControllerSlots);
    m_uuids[size_t(controllerNumber) + 1] = uuid;
}

void FrameArray::setSource(qint32 sourceArray, qint32 sourceObject)
{
    m_sourceArray = sourceArray;
    m_sourceObject = sourceObject;
}

QString FrameArray::frameFileName() const
{
    return uuid().toString(QUuid::WithBraces) + QStringLiteral(".fa");
}

QString FrameArray::controllerFrameFileName(int controllerNumber) const
{
    return controllerUuid(controllerNumber).toString(QUuid::WithBraces) + QStringLiteral(".ffa");
}

QString FrameArray::frameFolderName()
{
    return QStringLiteral("framearrays");
}

void FrameArray::readUuidTable(InStream &stream, UuidTable &table)
{
    stream.beginElement(StreamCode::Array);
    quint32 count = 0;
    stream >> count;
    if (count > quint32(kUuidCount))
        throw std::runtime_error("FrameArray UUID count out of range");
    for (quint32 i = 0; i < count; ++i)
        stream >> table[i];
    stream.endElement(StreamCode::Array);
}

void FrameArray::load(InStream &stream)
{
    const quint16 v = stream.version();
    m_sourceArray = kNoSource;
    m_sourceObject = -1;

    if (v >= kDiscardedWordFirst && v <= kDiscardedWordLast) {
        qint32 unused = 0;
        stream >> unused;
    }

    if (!holdsIds(v)) {
        stream.beginElement(StreamCode::Map);
        const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
        for (quint32 i = 0; i < count; ++i) {
            qint32 key = 0;
            qint32 value = 0;
            stream >> key >> value;
        }
        stream.endElement(StreamCode::Map);
        m_uuids.fill(QUuid());
        m_uuids[0] = QUuid::createUuid();
        return;
    }

    if (v >= kAllIdsVersion) {
        readUuidTable(stream, m_uuids);
        m_sourceArray = kPixelMatrixSource;
        if (v >= kSourceArrayVersion)
            stream >> m_sourceArray;
    } else {
        m_uuids.fill(QUuid());
        stream >> m_uuids[0];
        m_sourceArray = kPixelMatrixSource;
    }
    stream >> m_sourceObject;
}

void FrameArray::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Array, true);
    stream << quint32(kUuidCount);
    for (const QUuid &uuid : m_uuids)
        stream << uuid;
    stream.endElement(StreamCode::Array);
    stream << m_sourceArray << m_sourceObject;
}

int FrameArray::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FrameArray::clone() const
{
    auto copy = std::make_unique<FrameArray>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
