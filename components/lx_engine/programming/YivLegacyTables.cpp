#include "components/lx_engine/programming/YivLegacyTables.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"

namespace {

// The user name every login of the legacy form had.
const QString kLegacyUserName = QStringLiteral("admin");

Yiv::CredentialsKey readKey(InStream &stream)
{
    Yiv::CredentialsKey key;
    stream.beginElement(NodeKey::kTypeCode);
    key.nodeKey.read(stream);
    stream.endElement(NodeKey::kTypeCode);
    return key;
}

void writeKey(OutStream &stream, const Yiv::CredentialsKey &key)
{
    stream.beginElement(NodeKey::kTypeCode, true);
    key.nodeKey.write(stream);
    stream.endElement(NodeKey::kTypeCode);
}

} // namespace

namespace Yiv {

void readCredentials(InStream &stream, CredentialsTable &table)
{
    table.clear();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        const CredentialsKey key = readKey(stream);
        PasswordEntry entry;
        Archive::readValue(stream, entry);
        table[key] = entry;
    }
    stream.endElement(StreamCode::Map);
}

void writeCredentials(OutStream &stream, const CredentialsTable &table)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(table.size());
    for (const auto &[key, entry] : table) {
        writeKey(stream, key);
        Archive::writeValue(stream, entry);
    }
    stream.endElement(StreamCode::Map);
}

void readLegacyCredentials(InStream &stream, LegacyCredentialsTable &table)
{
    table.clear();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        const CredentialsKey key = readKey(stream);
        QString password;
        stream >> password;
        table[key] = password;
    }
    stream.endElement(StreamCode::Map);
}

void convertLegacyCredentials(const LegacyCredentialsTable &legacyTable, CredentialsTable &table)
{
    for (const auto &[key, password] : legacyTable)
        table.try_emplace(key, kLegacyUserName, password);
}

void readPairSets(InStream &stream, PairSets &table)
{
    table.clear();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        qint32 key = 0;
        stream >> key;
        std::set<std::pair<qint32, qint32>> pairs;
        stream.beginElement(StreamCode::Set);
        const quint32 pairCount = Archive::Internal::readCount(stream, StreamCode::Set);
        for (quint32 j = 0; j < pairCount; ++j) {
            std::pair<qint32, qint32> pair;
            stream >> pair.first >> pair.second;
            pairs.insert(pair);
        }
        stream.endElement(StreamCode::Set);
        table[key] = std::move(pairs);
    }
    stream.endElement(StreamCode::Map);
}

void writePairSets(OutStream &stream, const PairSets &table)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(table.size());
    for (const auto &[key, pairs] : table) {
        stream << key;
        stream.beginElement(StreamCode::Set, true);
        stream << quint32(pairs.size());
        for (const auto &[first, second] : pairs)
            stream << first << second;
        stream.endElement(StreamCode::Set);
    }
    stream.endElement(StreamCode::Map);
}

} // namespace Yiv
