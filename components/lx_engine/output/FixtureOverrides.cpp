#include "components/lx_engine/output/FixtureOverrides.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureOverrides::kTypeCode, "FixtureOverrides",
                                               &Archive::factoryOf<FixtureOverrides>};
const Archive::TypeRegistration s_entryRegistration{FixtureOverrides::Entry::kRecordTag, "FixtureOverrides"};

constexpr quint32 kIdentityMask = 0xFF000000;
} // namespace

bool FixtureOverrides::Entry::appliesTo(quint32 objectWord) const
{
    return stamp != kNoStamp && (stamp & kIdentityMask) == (objectWord & kIdentityMask);
}

void FixtureOverrides::Entry::load(InStream &stream)
{
    Archive::readValue(stream, uids);
    stream >> stamp;
}

void FixtureOverrides::Entry::save(OutStream &stream) const
{
    Archive::writeValue(stream, uids);
    stream << stamp;
}

void FixtureOverrides::load(InStream &stream)
{
    // Numbers are stored unsigned and held signed; the stored map is read
    // with its own key type and then re-keyed.
    m_entries.clear();
    if (stream.version() >= kStampedEntryVersion) {
        std::map<quint32, Entry> stored;
        Archive::readValue(stream, stored);
        for (auto &[number, entry] : stored)
            m_entries[qint32(number)] = std::move(entry);
        return;
    }
    std::map<quint32, std::vector<quint64>> stored;
    Archive::readValue(stream, stored);
    for (auto &[number, uids] : stored) {
        Entry &entry = m_entries[qint32(number)];
        entry.uids = std::move(uids);
        entry.stamp = kNoStamp;
    }
}

void FixtureOverrides::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_entries.size());
    for (const auto &[number, entry] : m_entries) {
        stream << quint32(number);
        Archive::writeValue(stream, entry);
    }
    stream.endElement(StreamCode::Map);
}

int FixtureOverrides::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureOverrides::clone() const
{
    auto copy = std::make_unique<FixtureOverrides>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
