#include "components/lx_engine/programming/Group.h"

#include "components/lx_engine/output/Fixture.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariant>

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{Group::kTypeCode, "Group", &Archive::factoryOf<Group>};

// Load-context value 0: the number of the object being read.
constexpr qsizetype kContextObjectNumber = 0;
// Colour tags the older tag byte and word could name.
constexpr int kFirstOldTag = 1;
constexpr int kLastOldTag = 6;
// A fixture model key whose low 15 bits are all set names no manufacturer.
constexpr quint32 kManufacturerBits = 0x7FFF;

// Group numbers a key can name are 16 bits: one flag per number.
using VisitedGroups = std::vector<bool>;
constexpr std::size_t kGroupNumberCount = 0x10000;

int oldTag(quint32 value)
{
    return int(value) >= kFirstOldTag && int(value) <= kLastOldTag ? int(value) : Group::kNoColourTag;
}

// Marks `number` visited; false when it was already.
bool visit(VisitedGroups &visited, qint64 number)
{
    if (number < 0 || number >= qint64(kGroupNumberCount))
        return true; // never named by a key, so never met again
    if (visited[std::size_t(number)])
        return false;
    visited[std::size_t(number)] = true;
    return true;
}

bool reaches(const Group &group, int number, VisitedGroups &visited, Archive::DatabaseId databaseId)
{
    for (const FixOrGroupKey &key : group.keys()) {
        if (key.kind() != FixOrGroupKey::kGroup)
            continue;
        if (int(key.number()) == number)
            return true;
        if (!visit(visited, key.number()))
            continue;
        const auto nested = Archive::getObjectInContext<Group>(Archive::ObjectId(key.number()), databaseId);
        if (nested && reaches(*nested, number, visited, databaseId))
            return true;
    }
    return false;
}

void setElementBit(BitVector &elements, quint32 element)
{
    if (element < elements.size())
        elements.set(element);
}

void collect(const Group &group, BitVector &elements, VisitedGroups &visited, Archive::DatabaseId databaseId)
{
    for (const FixOrGroupKey &key : group.keys()) {
        switch (key.kind()) {
        case FixOrGroupKey::kFixture:
        case FixOrGroupKey::kFixtureSecondForm:
            if (const auto fixture = Archive::getObject<Fixture>(Archive::ObjectId(key.number()), databaseId)) {
                for (quint32 element : fixture->elementIds())
                    setElementBit(elements, element);
            }
            break;
        case FixOrGroupKey::kFixtureElement:
            setElementBit(elements, key.elementNumber());
            break;
        case FixOrGroupKey::kGroup:
            if (!visit(visited, key.number()))
                break;
            if (const auto nested = Archive::getObject<Group>(Archive::ObjectId(key.number()), databaseId))
                collect(*nested, elements, visited, databaseId);
            break;
        default:
            break;
        }
    }
}

// Streams older than 37 kept a kind-7 key's number in bytes 3-4.
FixOrGroupKey movedKindSevenNumber(const FixOrGroupKey &key)
{
    if (key.kind() != FixOrGroupKey::kFixtureSecondForm)
        return key;
    const quint64 value = key.value();
    const quint64 kept = value & ~0xFFFFFFFF00ull;
    return FixOrGroupKey::fromValue(kept | ((value >> 24) & 0xFFFF) << 8);
}
} // namespace

void Group::setColourValue(qint32 value)
{
    m_colourIndex = kColourValueIndex;
    m_colourValue = value;
}

int Group::colourTag() const
{
    return m_colourIndex == kColourTagIndex ? m_colourValue : kNoColourTag;
}

void Group::setColourTag(int tag)
{
    m_colourIndex = kColourTagIndex;
    m_colourValue = tag;
}

void Group::setBuiltIn(bool builtIn)
{
    if (builtIn)
        m_content = BuiltInContent{};
    else if (isBuiltIn())
        m_content = StaticListContent{};
}

void Group::setStaticList()
{
    m_content = StaticListContent{};
}

const FixtureModelKey &Group::setFixtureModel(const FixtureModelKey &key)
{
    return m_content.emplace<FixtureModelKey>(key);
}

void Group::setSpaceContent(const SpaceContent &content)
{
    m_content = content;
}

qint32 Group::space() const
{
    const SpaceContent *content = spaceContent();
    return content ? content->spaceNumber() : -1;
}

qint32 Group::spacePixelMatrix() const
{
    const SpaceContent *content = spaceContent();
    return content ? content->pixelMatrixNumber() : -1;
}

int Group::indexOfKey(const FixOrGroupKey &key) const
{
    const auto found = std::find(m_keys.begin(), m_keys.end(), key);
    return found == m_keys.end() ? -1 : int(found - m_keys.begin());
}

void Group::insertKey(const FixOrGroupKey &key, int position)
{
    if (position < 0 || size_t(position) >= m_keys.size())
        m_keys.push_back(key);
    else
        m_keys.insert(m_keys.begin() + position, key);
}

int Group::removeKey(const FixOrGroupKey &key)
{
    const int index = indexOfKey(key);
    if (index >= 0)
        m_keys.erase(m_keys.begin() + index);
    return index;
}

bool Group::canInsertKey(const FixOrGroupKey &key, Archive::DatabaseId databaseId) const
{
    switch (key.kind()) {
    case FixOrGroupKey::kFixtureSecondForm:
        if (!isSpaceGroup())
            return false;
        break;
    case FixOrGroupKey::kGroup: {
        if (qint64(key.number()) == qint64(objectId()))
            return false;
        const auto referenced = Archive::getObjectInContext<Group>(Archive::ObjectId(key.number()), databaseId);
        if (referenced && objectId() >= 0 && containsGroup(*referenced, int(objectId()), databaseId))
            return false;
        break;
    }
    case FixOrGroupKey::kFixture:
    case FixOrGroupKey::kFixtureElement:
        break;
    default:
        return false;
    }
    return !contains(key);
}

bool Group::containsGroup(const Group &group, int number, Archive::DatabaseId databaseId)
{
    VisitedGroups visited(kGroupNumberCount, false);
    visit(visited, group.objectId());
    return reaches(group, number, visited, databaseId);
}

void Group::collectFixtureElements(BitVector &elements, Archive::DatabaseId databaseId) const
{
    VisitedGroups visited(kGroupNumberCount, false);
    visit(visited, objectId());
    collect(*this, elements, visited, databaseId);
}

bool Group::isReservedNumber(uint number)
{
    return number <= kAllPixelMatrices || (number >= kAudioGroup && number <= kDaliGroup);
}

bool Group::isModelGroupNumber(int number, Archive::DatabaseId databaseId)
{
    const auto group = Archive::getObject<Group>(Archive::ObjectId(number), databaseId);
    return group && group->isModelGroup();
}

bool Group::isSpaceGroupNumber(int number, Archive::DatabaseId databaseId)
{
    const auto group = Archive::getObject<Group>(Archive::ObjectId(number), databaseId);
    return group && group->isSpaceGroup();
}

bool Group::isEditableGroupNumber(uint number, Archive::DatabaseId databaseId)
{
    if (isReservedNumber(number))
        return false;
    return !isModelGroupNumber(int(number), databaseId);
}

void Group::readColour(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kColourVariantVersion) {
        quint8 index = 0;
        qint32 value = 0;
        stream >> index >> value;
        if (index != kColourValueIndex && index != kColourTagIndex)
            throw std::runtime_error(kBadColourIndexText);
        m_colourIndex = index;
        m_colourValue = value;
    } else if (version >= kColourWordVersion) {
        quint32 word = 0;
        stream >> word;
        if ((word >> 24) == 0)
            setColourValue(qint32(word));
        else
            setColourTag(oldTag(word & 0xFF));
    } else if (version >= kColourTagByteVersion) {
        quint8 tag = 0;
        stream >> tag;
        setColourTag(oldTag(tag));
    }
}

void Group::readContent(InStream &stream)
{
    const quint16 version = stream.version();
    const QVariant context = stream.contextValue(kContextObjectNumber);
    const bool reserved = context.isValid() && isReservedNumber(context.toUInt());
    if (version >= kContentKindVersion) {
        quint8 kind = 0;
        stream >> kind;
        // The payload of the stored kind is read whatever the kind becomes,
        // so the stream stays in step.
        switch (ContentKind(kind)) {
        case ContentKind::StaticList:
            m_content = StaticListContent{};
            break;
        case ContentKind::BuiltIn:
            m_content = BuiltInContent{};
            break;
        case ContentKind::FixtureModel: {
            FixtureModelKey key;
            key.read(stream);
            m_content = key;
            break;
        }
        case ContentKind::SpaceBound: {
            SpaceContent content;
            Archive::readValue(stream, content);
            m_content = content;
            break;
        }
        default:
            m_content = StaticListContent{};
            break;
        }
        if (version < kStoredBuiltInKindVersion && reserved)
            m_content = BuiltInContent{};
        return;
    }
    FixtureModelKey key;
    key.read(stream);
    if (reserved)
        m_content = BuiltInContent{};
    else if ((key.packed() & kManufacturerBits) != kManufacturerBits)
        m_content = key;
    else
        m_content = StaticListContent{};
}

void Group::load(InStream &stream)
{
    const quint16 version = stream.version();
    Group loaded;
    if (version >= kUserObjectIdVersion) {
        Archive::readValue(stream, loaded.m_identity);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        loaded.m_identity = UserObjectId(number, name);
    }
    loaded.readColour(stream);
    loaded.readContent(stream);
    Archive::readValue(stream, loaded.m_keys);
    if (version < kKindSevenNumberVersion) {
        for (FixOrGroupKey &key : loaded.m_keys)
            key = movedKindSevenNumber(key);
    }

    m_identity = std::move(loaded.m_identity);
    m_colourIndex = loaded.m_colourIndex;
    m_colourValue = loaded.m_colourValue;
    m_content = std::move(loaded.m_content);
    m_keys = std::move(loaded.m_keys);
}

void Group::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << quint8(m_colourIndex) << m_colourValue << quint8(m_content.index());
    if (const FixtureModelKey *key = dynamicContents())
        key->write(stream);
    else if (const SpaceContent *content = spaceContent())
        Archive::writeValue(stream, *content);
    Archive::writeValue(stream, m_keys);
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
