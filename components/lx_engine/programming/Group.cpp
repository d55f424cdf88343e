#include "components/lx_engine/programming/Group.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Group::kTypeCode, "Group", &Archive::factoryOf<Group>};
} // namespace

void Group::insertKey(const FixOrGroupKey &key, int position)
{
    if (position < 0 || size_t(position) >= m_keys.size())
        m_keys.push_back(key);
    else
        m_keys.insert(m_keys.begin() + position, key);
}

void Group::load(InStream &stream)
{
    stream >> m_number >> m_name >> m_builtIn;
    m_keys.clear();
    stream.beginElement(StreamCode::Vector);
    quint32 count = 0;
    stream >> count;
    // Grows with the keys actually read: a damaged count ends in a read error.
    for (quint32 i = 0; i < count; ++i) {
        stream.beginElement(FixOrGroupKey::kTypeCode);
        qint64 value = 0;
        stream >> value;
        stream.endElement(FixOrGroupKey::kTypeCode);
        m_keys.push_back(FixOrGroupKey::fromValue(quint64(value)));
    }
    stream.endElement(StreamCode::Vector);
}

void Group::save(OutStream &stream) const
{
    stream << m_number << m_name << m_builtIn;
    stream.beginElement(StreamCode::Vector, true);
    stream << quint32(m_keys.size());
    for (const FixOrGroupKey &key : m_keys) {
        stream.beginElement(FixOrGroupKey::kTypeCode, false);
        stream << qint64(key.value());
        stream.endElement(FixOrGroupKey::kTypeCode);
    }
    stream.endElement(StreamCode::Vector);
}

int Group::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Group::clone() const
{
    auto copy = std::make_unique<Group>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
