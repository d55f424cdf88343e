#include "components/lx_engine/programming/ObjectFolder.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <functional>

namespace {
const Archive::TypeRegistration s_registration{ObjectFolder::kTypeCode, "ObjectFolder", &Archive::factoryOf<ObjectFolder>};

// Inserts `value` at `position` (at the end when the position is negative or
// past the end) unless an equal value is present; returns the value's index.
template <class T, class Equal>
int insertUnique(std::vector<T> &list, const T &value, int position, Equal equal)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const T &other) { return equal(value, other); });
    if (found != list.end())
        return int(found - list.begin());
    const std::size_t at = (position < 0 || std::size_t(position) > list.size()) ? list.size() : std::size_t(position);
    list.insert(list.begin() + std::ptrdiff_t(at), value);
    return int(at);
}

template <class T, class Equal>
int removeValue(std::vector<T> &list, const T &value, Equal equal)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const T &other) { return equal(value, other); });
    if (found == list.end())
        return -1;
    const int index = int(found - list.begin());
    list.erase(found);
    return index;
}
} // namespace

bool ObjectFolder::sameItem(const Archive::ObjectTag &a, const Archive::ObjectTag &b)
{
    return a.databaseId() == b.databaseId() && a.arrayId() == b.arrayId() && a.objectNumber() == b.objectNumber();
}

int ObjectFolder::addItem(const Archive::ObjectTag &item, int position)
{
    return insertUnique(m_items, item, position, &ObjectFolder::sameItem);
}

int ObjectFolder::removeItem(const Archive::ObjectTag &item)
{
    return removeValue(m_items, item, &ObjectFolder::sameItem);
}

int ObjectFolder::insertChild(qint32 folder, int position)
{
    return insertUnique(m_children, folder, position, std::equal_to<qint32>());
}

int ObjectFolder::removeChild(qint32 folder)
{
    return removeValue(m_children, folder, std::equal_to<qint32>());
}

void ObjectFolder::clear()
{
    m_items.clear();
    m_children.clear();
}

void ObjectFolder::load(InStream &stream)
{
    m_items.clear();
    m_children.clear();
    stream >> m_name;

    stream.beginElement(StreamCode::QtList);
    const quint32 itemCount = Archive::Internal::readCount(stream, StreamCode::QtList);
    m_items.reserve(std::min(itemCount, Archive::kReserveStep));
    for (quint32 i = 0; i < itemCount; ++i) {
        quint32 array = 0;
        quint32 object = 0;
        quint32 database = 0;
        stream.beginElement(StreamCode::ObjectTag);
        stream >> array >> object >> database;
        stream.endElement(StreamCode::ObjectTag);
        m_items.emplace_back(qint32(database), qint32(array), qint32(object));
    }
    stream.endElement(StreamCode::QtList);

    quint32 parent = 0;
    stream >> parent;
    m_parent = qint32(parent);

    stream.beginElement(StreamCode::QtList);
    const quint32 childCount = Archive::Internal::readCount(stream, StreamCode::QtList);
    m_children.reserve(std::min(childCount, Archive::kReserveStep));
    for (quint32 i = 0; i < childCount; ++i) {
        quint32 child = 0;
        stream >> child;
        m_children.push_back(qint32(child));
    }
    stream.endElement(StreamCode::QtList);
}

void ObjectFolder::save(OutStream &stream) const
{
    stream << m_name;

    stream.beginElement(StreamCode::QtList, true);
    stream << quint32(m_items.size());
    for (const Archive::ObjectTag &item : m_items) {
        stream.beginElement(StreamCode::ObjectTag, true);
        stream << quint32(item.arrayId()) << quint32(item.objectNumber()) << quint32(item.databaseId());
        stream.endElement(StreamCode::ObjectTag);
    }
    stream.endElement(StreamCode::QtList);

    stream << quint32(m_parent);

    stream.beginElement(StreamCode::QtList, true);
    stream << quint32(m_children.size());
    for (qint32 child : m_children)
        stream << quint32(child);
    stream.endElement(StreamCode::QtList);
}

int ObjectFolder::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ObjectFolder::clone() const
{
    auto copy = std::make_unique<ObjectFolder>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
