#include "components/lx_engine/output/PixtureGroup.h"

#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{PixtureGroup::kTypeCode, "PixtureGroup",
                                               &Archive::factoryOf<PixtureGroup>};

constexpr quint16 kVersionUserObjectId = 300;
constexpr quint16 kVersionColourTagByte = 535;
constexpr quint16 kVersionColourTag = 773;

// The colour tags that the one-byte form could name.
constexpr quint8 kFirstTagByte = 1;
constexpr quint8 kLastTagByte = 6;
} // namespace

std::unique_ptr<PixtureGroup> PixtureGroup::create(qint32 container, quint32 number)
{
    // The writable lookup makes the container's pool when it has none yet.
    const NumberPool *pool = UsageTracker::editableNumberPool(kArrayId, container);
    if (!pool)
        return nullptr;
    if (number == 0) {
        number = UsageTracker::takeNextFreeNumber(kArrayId, container);
        if (number == 0)
            return nullptr;
    } else {
        if (!pool->isFree(number))
            return nullptr;
        UsageTracker::takeNumber(kArrayId, number, true, container);
    }
    auto group = std::make_unique<PixtureGroup>();
    group->m_id.setNumber(number);
    group->m_container = container;
    return group;
}

bool PixtureGroup::contains(qint32 pixture) const
{
    return std::find(m_members.begin(), m_members.end(), pixture) != m_members.end();
}

qint32 PixtureGroup::memberAt(qsizetype index) const
{
    return index < 0 || index >= memberCount() ? -1 : m_members[std::size_t(index)];
}

qsizetype PixtureGroup::indexOf(qint32 pixture) const
{
    const auto found = std::find(m_members.begin(), m_members.end(), pixture);
    return found == m_members.end() ? -1 : qsizetype(found - m_members.begin());
}

void PixtureGroup::insert(qint32 pixture, qsizetype position)
{
    if (position < 0 || position >= memberCount())
        m_members.push_back(pixture);
    else
        m_members.insert(m_members.begin() + position, pixture);
}

std::pair<qsizetype, qsizetype> PixtureGroup::insertAll(const QList<qint32> &pixtures, qsizetype position)
{
    if (position < 0 || position > memberCount())
        position = memberCount();
    m_members.insert(m_members.begin() + position, pixtures.cbegin(), pixtures.cend());
    return {position, position + pixtures.size()};
}

void PixtureGroup::move(qsizetype from, qsizetype to)
{
    const qsizetype count = memberCount();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    const auto first = m_members.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void PixtureGroup::removeAll(const QSet<qint32> &pixtures)
{
    std::erase_if(m_members, [&pixtures](qint32 pixture) { return pixtures.contains(pixture); });
}

void PixtureGroup::removeAll(const QList<qint32> &pixtures)
{
    removeAll(QSet<qint32>(pixtures.cbegin(), pixtures.cend()));
}

void PixtureGroup::assign(const QList<qint32> &pixtures)
{
    m_members.assign(pixtures.cbegin(), pixtures.cend());
}

void PixtureGroup::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kVersionUserObjectId) {
        Archive::readValue(stream, m_id);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        m_id = UserObjectId(number, name);
    }
    m_colourTag = -1;
    if (version >= kVersionColourTag) {
        quint32 tag = 0;
        stream >> tag;
        m_colourTag = qint32(tag);
    } else if (version >= kVersionColourTagByte) {
        quint8 tag = 0;
        stream >> tag;
        if (tag >= kFirstTagByte && tag <= kLastTagByte)
            m_colourTag = tag;
    }
    quint32 container = 0;
    stream >> container;
    m_container = qint32(container);
    std::vector<quint32> members;
    Archive::readValue(stream, members);
    m_members.assign(members.begin(), members.end());
}

void PixtureGroup::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_id);
    stream << quint32(m_colourTag) << quint32(m_container);
    Archive::writeValue(stream, std::vector<quint32>(m_members.begin(), m_members.end()));
}

int PixtureGroup::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PixtureGroup::clone() const
{
    auto copy = std::make_unique<PixtureGroup>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
