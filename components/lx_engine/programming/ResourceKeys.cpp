#include "components/lx_engine/programming/ResourceKeys.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ResourceKeys::kTypeCode, "ResourceKeys", &Archive::factoryOf<ResourceKeys>};
} // namespace

QString ResourceKeys::path(qint32 key) const
{
    if (key == -1)
        return QString();
    const auto found = m_keys.find(key);
    return found == m_keys.end() ? QString() : found->second;
}

std::set<quint32> ResourceKeys::resourceIdsForKey(const QString &path) const
{
    std::set<quint32> ids;
    for (const auto &[id, text] : m_keys) {
        if (text == path)
            ids.insert(quint32(id));
    }
    return ids;
}

void ResourceKeys::load(InStream &stream)
{
    qint32 unused = 0;
    stream >> unused;
    stream.beginElement(StreamCode::Map);
    m_keys.clear();
    qint32 count = 0;
    stream >> count;
    // A negative count reads as a huge one and fails the cap.
    Archive::Internal::checkCount(quint32(count), Archive::kMaxStoredCount, StreamCode::Map);
    for (qint32 i = 0; i < count; ++i) {
        qint32 key = 0;
        stream >> key;
        stream >> m_keys[key];
    }
    stream.endElement(StreamCode::Map);
}

void ResourceKeys::save(OutStream &stream) const
{
    stream << qint32(0);
    stream.beginElement(StreamCode::Map, true);
    stream << qint32(m_keys.size());
    for (const auto &[key, path] : m_keys)
        stream << key << path;
    stream.endElement(StreamCode::Map);
}

int ResourceKeys::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ResourceKeys::clone() const
{
    auto copy = std::make_unique<ResourceKeys>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
