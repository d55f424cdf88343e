#include "components/lx_engine/programming/ProjectProvenance.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <limits>

namespace {
const Archive::TypeRegistration s_registration{ProjectProvenance::kTypeCode, "ProjectProvenance",
                                               &Archive::factoryOf<ProjectProvenance>};
} // namespace

void ProjectProvenance::append(const ProvenanceRecord &record)
{
    const qint32 last = lastNumber();
    const qint32 number = last == std::numeric_limits<qint32>::max() ? last : last + 1;
    if (!m_records.empty() && m_records.rbegin()->second == record)
        m_records.erase(std::prev(m_records.end()));
    m_records[number] = record;
}

qint32 ProjectProvenance::lastNumber() const
{
    return m_records.empty() ? 0 : m_records.rbegin()->first;
}

void ProjectProvenance::load(InStream &stream)
{
    m_records.clear();
    stream.beginElement(StreamCode::Map);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Map);
    for (quint32 i = 0; i < count; ++i) {
        quint32 number = 0;
        ProvenanceRecord record;
        stream >> number;
        Archive::readRecord(stream, ProvenanceRecord::kTypeCode, record);
        m_records[qint32(number)] = std::move(record);
    }
    stream.endElement(StreamCode::Map);
}

void ProjectProvenance::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_records.size());
    for (const auto &[number, record] : m_records) {
        stream << quint32(number);
        Archive::writeRecord(stream, ProvenanceRecord::kTypeCode, record);
    }
    stream.endElement(StreamCode::Map);
}

int ProjectProvenance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectProvenance::clone() const
{
    auto copy = std::make_unique<ProjectProvenance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
