#include "components/lx_engine/programming/PixelMatrix.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCoreApplication>

#include <limits>

namespace {
const Archive::TypeRegistration s_registration{PixelMatrix::kTypeCode, "PixelMatrix", &Archive::factoryOf<PixelMatrix>};

// Streams from this version on hold the identity in its element.
constexpr quint16 kIdentityElementVersion = 300;
// Streams from this version on hold the grid subdivisions.
constexpr quint16 kGridSubdivisionsVersion = 26;
} // namespace

void PixelMatrix::setSize(const QSize &size)
{
    m_size = size;
    m_index.resize(size);
}

void PixelMatrix::addEntry(const PixelMatrixContentEntry &entry, Archive::DatabaseId databaseId)
{
    const auto held = m_entries.try_emplace(entry.key(), entry).first;
    m_index.addEntry(held->second, databaseId);
}

void PixelMatrix::removeEntry(const Key &key)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return;
    m_index.removeEntry(found->second);
    m_entries.erase(found);
}

PixelMatrixContentEntry PixelMatrix::entry(const Key &key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? PixelMatrixContentEntry() : found->second;
}

std::vector<PixelMatrixContentEntry> PixelMatrix::entriesOfFixture(const PixelMatrixContentEntry &entry) const
{
    std::vector<PixelMatrixContentEntry> result;
    const Key key = entry.key();
    for (auto it = m_entries.lower_bound(Key(key.first, std::numeric_limits<qint32>::min()));
         it != m_entries.end() && it->first.first == key.first; ++it) {
        if (it->first == key || !it->second.isWholeFixture())
            result.push_back(it->second);
    }
    return result;
}

void PixelMatrix::setEntryRotation(const Key &key, qint16 rotation, Archive::DatabaseId databaseId)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return;
    PixelMatrixContentEntry &held = found->second;
    if (held.cells(databaseId).size() == 1)
        return;
    m_index.removeEntry(held);
    held.setRotation(rotation);
    m_index.addEntry(held, databaseId);
}

void PixelMatrix::moveEntries(const std::vector<Key> &keys, const QPoint &offset)
{
    for (const Key &key : keys) {
        const auto found = m_entries.find(key);
        if (found == m_entries.end())
            continue;
        PixelMatrixContentEntry &held = found->second;
        m_index.moveEntry(held, offset);
        held.setPosition(held.position() + offset);
    }
}

void PixelMatrix::cropTo(const QRect &rectangle)
{
    const QPoint corner = rectangle.topLeft();
    if (!corner.isNull()) {
        for (auto &[key, held] : m_entries) {
            m_index.moveEntry(held, -corner);
            held.setPosition(held.position() - corner);
        }
    }
    setSize(rectangle.size());
}

QRect PixelMatrix::contentBounds(Archive::DatabaseId databaseId) const
{
    QRect bounds;
    for (const auto &[key, held] : m_entries)
        bounds = bounds.united(held.bounds(databaseId));
    return bounds;
}

void PixelMatrix::markElements(BitVector &elements, Archive::DatabaseId databaseId)
{
    if (m_index.size() != m_size)
        rebuildIndex(databaseId);
    for (const auto &[cell, pairs] : m_index.inside()) {
        for (const PixelMatrixCellIndex::Pair &pair : pairs) {
            if (pair.element < 0 || pair.element >= kElementIdLimit)
                continue;
            const std::size_t bit = std::size_t(pair.element);
            if (bit >= elements.size())
                elements.resize(bit + 1);
            elements.set(bit);
        }
    }
}

void PixelMatrix::rebuildIndex(Archive::DatabaseId databaseId, const BitVector *filter)
{
    m_index.reset(m_size);
    for (const auto &[key, held] : m_entries)
        m_index.addEntry(held, databaseId, filter);
}

void PixelMatrix::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityElementVersion) {
        stream.beginElement(UserObjectId::kRecordTag);
        m_identity.load(stream);
        stream.endElement(UserObjectId::kRecordTag);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(number, name);
    }

    stream >> m_size;

    m_entries.clear();
    stream.beginElement(StreamCode::Set);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Set);
    for (quint32 i = 0; i < count; ++i) {
        PixelMatrixContentEntry read;
        stream.beginElement(PixelMatrixContentEntry::kRecordTag);
        read.load(stream);
        stream.endElement(PixelMatrixContentEntry::kRecordTag);
        m_entries.try_emplace(read.key(), std::move(read));
    }
    stream.endElement(StreamCode::Set);

    m_gridSubdivisions = kDefaultGridSubdivisions;
    if (version >= kGridSubdivisionsVersion)
        stream >> m_gridSubdivisions;

    m_index = PixelMatrixCellIndex();
}

void PixelMatrix::save(OutStream &stream) const
{
    stream.beginElement(UserObjectId::kRecordTag, true);
    m_identity.save(stream);
    stream.endElement(UserObjectId::kRecordTag);
    stream << m_size;
    stream.beginElement(StreamCode::Set, true);
    stream << quint32(m_entries.size());
    for (const auto &[key, held] : m_entries) {
        stream.beginElement(PixelMatrixContentEntry::kRecordTag, true);
        held.save(stream);
        stream.endElement(PixelMatrixContentEntry::kRecordTag);
    }
    stream.endElement(StreamCode::Set);
    stream << m_gridSubdivisions;
}

int PixelMatrix::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PixelMatrix::clone() const
{
    auto copy = std::make_unique<PixelMatrix>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

void rebuildAllPixelMatrixIndexes(Archive::DatabaseId databaseId, const BitVector *filter)
{
    Archive::ArrayIterator<PixelMatrix> matrices = Archive::arrayIterator(PixelMatrix::kArrayId, databaseId);
    while (matrices.next()) {
        if (auto edited = Archive::editObject<PixelMatrix>(matrices->objectId(), databaseId))
            edited->rebuildIndex(databaseId, filter);
    }
}

QString pixelMatrixDisplayName(int number, bool *wasUnnamed, Archive::DatabaseId databaseId)
{
    if (wasUnnamed)
        *wasUnnamed = false;
    if (number < 0)
        return QString();
    const auto matrix = Archive::getObjectInContext<PixelMatrix>(Archive::ObjectId(number), databaseId);
    if (!matrix)
        return QString();
    if (!matrix->name().isEmpty())
        return matrix->name();
    if (wasUnnamed)
        *wasUnnamed = true;
    return QCoreApplication::translate("PixelMatrix", "Pixel Matrix %1").arg(matrix->number());
}
