#include "components/lx_engine/programming/ObjectFolder.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <functional>
#include <set>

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

bool ObjectFolder::sameMember(const Archive::ObjectTag &a, const Archive::ObjectTag &b)
{
    return a.databaseId() == b.databaseId() && a.arrayId() == b.arrayId() && a.objectNumber() == b.objectNumber();
}

int ObjectFolder::insertMember(const Archive::ObjectTag &member, int index)
{
    return insertUnique(m_members, member, index, &ObjectFolder::sameMember);
}

int ObjectFolder::removeMember(const Archive::ObjectTag &member)
{
    return removeValue(m_members, member, &ObjectFolder::sameMember);
}

int ObjectFolder::insertChildFolder(qint32 folder, int index)
{
    return insertUnique(m_children, folder, index, std::equal_to<qint32>());
}

int ObjectFolder::removeChildFolder(qint32 folder)
{
    return removeValue(m_children, folder, std::equal_to<qint32>());
}

void ObjectFolder::clearContents()
{
    m_members.clear();
    m_children.clear();
}

bool ObjectFolder::isAncestor(Archive::ArrayId arrayId, qint32 folder, qint32 start, Archive::DatabaseId databaseId)
{
    std::set<qint32> visited{start};
    qint32 current = start;
    for (;;) {
        const Archive::ConstObjectPtr<ObjectFolder> object(
            Archive::getObjectInContext(arrayId, Archive::ObjectId(current), databaseId));
        if (!object)
            return false;
        const qint32 parent = object->parent();
        if (parent == kNoParent)
            return false;
        if (parent == folder)
            return true;
        if (!visited.insert(parent).second)
            return false;
        current = parent;
    }
}

bool ObjectFolder::moveFolder(Archive::ArrayId arrayId, qint32 folder, qint32 newParent, int index,
                              Archive::DatabaseId databaseId)
{
    const Archive::ConstObjectPtr<ObjectFolder> moved(
        Archive::getObjectInContext(arrayId, Archive::ObjectId(folder), databaseId));
    const Archive::ConstObjectPtr<ObjectFolder> target(
        Archive::getObjectInContext(arrayId, Archive::ObjectId(newParent), databaseId));
    if (!moved || !target || moved->parent() == kNoParent)
        return false;
    // A folder under itself, or under one of its descendants, would cut the
    // subtree off its root and make the parent chain circular.
    if (newParent == folder || isAncestor(arrayId, folder, newParent, databaseId))
        return false;

    const qint32 oldParent = moved->parent();
    if (oldParent != kNoParent) {
        const Archive::ObjectPtr<ObjectFolder> previous(
            Archive::editObject(arrayId, Archive::ObjectId(oldParent), databaseId));
        if (previous)
            previous->removeChildFolder(folder);
    }
    const Archive::ObjectPtr<ObjectFolder> parent(Archive::editObject(arrayId, Archive::ObjectId(newParent), databaseId));
    parent->insertChildFolder(folder, index);
    const Archive::ObjectPtr<ObjectFolder> edited(Archive::editObject(arrayId, Archive::ObjectId(folder), databaseId));
    edited->setParent(newParent);
    return true;
}

void ObjectFolder::load(InStream &stream)
{
    m_members.clear();
    m_children.clear();
    stream >> m_name;

    stream.beginElement(StreamCode::QtList);
    const quint32 memberCount = Archive::Internal::readCount(stream, StreamCode::QtList);
    m_members.reserve(std::min(memberCount, Archive::kReserveStep));
    for (quint32 i = 0; i < memberCount; ++i) {
        quint32 array = 0;
        quint32 object = 0;
        quint32 database = 0;
        stream.beginElement(StreamCode::ObjectTag);
        stream >> array >> object >> database;
        stream.endElement(StreamCode::ObjectTag);
        m_members.emplace_back(qint32(database), qint32(array), qint32(object));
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
    stream << quint32(m_members.size());
    for (const Archive::ObjectTag &member : m_members) {
        stream.beginElement(StreamCode::ObjectTag, true);
        stream << quint32(member.arrayId()) << quint32(member.objectNumber()) << quint32(member.databaseId());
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
