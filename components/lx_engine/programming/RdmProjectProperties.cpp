#include "components/lx_engine/programming/RdmProjectProperties.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RdmProjectProperties::kTypeCode, "RdmProjectProperties", &Archive::factoryOf<RdmProjectProperties>};
} // namespace

bool RdmProjectProperties::hasEntry(quint32 key) const
{
    return m_entries.contains(key);
}

bool RdmProjectProperties::testsEnabled(quint32 key) const
{
    const auto it = m_entries.find(key);
    return it != m_entries.end() && it->second.has_value();
}

std::optional<TestSchedule> RdmProjectProperties::schedule(quint32 key) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? std::nullopt : it->second;
}

void RdmProjectProperties::ensureEntry(quint32 key)
{
    m_entries.try_emplace(key);
}

void RdmProjectProperties::setSchedule(quint32 key, const std::optional<TestSchedule> &schedule)
{
    m_entries[key] = schedule;
}

void RdmProjectProperties::removeEntry(quint32 key)
{
    m_entries.erase(key);
}

void RdmProjectProperties::load(InStream &stream)
{
    if (stream.version() >= kKeyedMapVersion) {
        // Empties the map; each entry is read from an empty optional and a
        // present schedule from a default one; a repeated key keeps the
        // entry read last.
        Archive::readValue(stream, m_entries);
        return;
    }
    std::optional<TestSchedule> projectWide;
    Archive::readValue(stream, projectWide);
    m_entries.try_emplace(kProjectKey, std::move(projectWide));
}

void RdmProjectProperties::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_entries);
}

int RdmProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RdmProjectProperties::clone() const
{
    auto copy = std::make_unique<RdmProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
