#include "components/lx_engine/programming/YivProject.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Project::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::Project>};

void readKeyedTexts(InStream &stream, Yiv::Project::KeyedTexts &table)
{
    table.clear();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        qint32 key = 0;
        std::pair<qint32, QString> entry;
        stream >> key >> entry.first >> entry.second;
        table[key] = std::move(entry);
    }
    stream.endElement(StreamCode::Map);
}

void writeKeyedTexts(OutStream &stream, const Yiv::Project::KeyedTexts &table)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(table.size());
    for (const auto &[key, entry] : table)
        stream << key << entry.first << entry.second;
    stream.endElement(StreamCode::Map);
}
} // namespace

namespace Yiv {

void Project::load(InStream &stream)
{
    stream >> m_name >> m_firstId >> m_secondId >> m_value >> m_secondText;
    readPairSets(stream, m_firstTable);
    readKeyedTexts(stream, m_secondTable);
}

void Project::save(OutStream &stream) const
{
    stream << m_name << m_firstId << m_secondId << m_value << m_secondText;
    writePairSets(stream, m_firstTable);
    writeKeyedTexts(stream, m_secondTable);
}

int Project::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Project::clone() const
{
    auto copy = std::make_unique<Project>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
