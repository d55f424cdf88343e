#include "components/lx_engine/programming/DaliEl.h"

#include "components/lx_engine/programming/DaliElEntry.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DaliEl::kRecordTag, "DaliEl"};

// The modes of the version 120 to 172 form.
constexpr qint8 kModeSingle = 0;  // key 0
constexpr qint8 kModeTriple = 1;  // keys 1, 2, 3
constexpr qint8 kModeDouble = 2;  // keys 0 and 4

quint8 readByte(InStream &stream)
{
    qint8 value = 0;
    stream >> value;
    return quint8(value);
}
} // namespace

quint8 DaliEl::level(quint8 kind) const
{
    if (const auto found = m_levels.find(kind); found != m_levels.end())
        return found->second;
    if (kind <= kBlueKind)
        return 255;
    if (kind == kColourTemperatureKind)
        return 128;
    return 0;
}

quint8 DaliEl::outputLevel(quint8 kind, bool invert) const
{
    quint8 result = level(kind);
    if (invert)
        result = quint8(255 - result);
    return result == 255 ? quint8(254) : result;
}

bool DaliEl::isLevelOnly() const
{
    return m_levels.size() == 1 && m_levels.begin()->first == kLevelKind;
}

void DaliEl::assign(const DaliEl &other)
{
    for (const auto &[kind, level] : other.m_levels)
        m_levels[kind] = level;
}

void DaliEl::load(InStream &stream)
{
    const quint16 version = stream.version();
    m_levels.clear();
    m_flag = false;

    if (version == kEntryMapVersion)
        loadEntryMap(stream);
    else if (version >= kMapFormVersion)
        loadLevelMap(stream);
    else if (version >= kModeFormVersion)
        loadModeForm(stream);
    else
        m_levels[0] = readByte(stream);

    m_firstByte = readByte(stream);

    if (version >= kFlagVersion)
        stream >> m_flag;
    else
        m_flag = m_levels.contains(kWhiteKind) || m_levels.contains(kAmberKind);
}

void DaliEl::loadLevelMap(InStream &stream)
{
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        const quint8 key = readByte(stream);
        m_levels[key] = readByte(stream); // a repeated key is read over the earlier value
    }
    stream.endElement(StreamCode::Map);
}

void DaliEl::loadEntryMap(InStream &stream)
{
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        const quint8 key = readByte(stream);
        DaliElEntry entry;
        stream.beginElement(DaliElEntry::kRecordTag);
        entry.load(stream);
        stream.endElement(DaliElEntry::kRecordTag);
        // This form kept the first entry of a repeated key; its flag is not used.
        m_levels.try_emplace(key, entry.value());
    }
    stream.endElement(StreamCode::Map);
}

void DaliEl::loadModeForm(InStream &stream)
{
    qint8 mode = 0;
    stream >> mode;
    switch (mode) {
    case kModeSingle:
        m_levels[0] = readByte(stream);
        break;
    case kModeTriple:
        m_levels[1] = readByte(stream);
        m_levels[2] = readByte(stream);
        m_levels[3] = readByte(stream);
        break;
    case kModeDouble:
        m_levels[0] = readByte(stream);
        m_levels[4] = readByte(stream);
        break;
    default:
        // Any other mode stored no levels.
        break;
    }
}

void DaliEl::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_levels.size());
    for (const auto &[key, value] : m_levels)
        stream << qint8(key) << qint8(value);
    stream.endElement(StreamCode::Map);
    stream << qint8(m_firstByte) << m_flag;
}
