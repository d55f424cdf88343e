#include "zephon_core/util/ArchiveObjectEvent.h"

namespace {

BitVector singleObject(Archive::ObjectId objectNumber)
{
    // objectNumber + 1 would wrap to 0 for the "no object" number.
    if (objectNumber == Archive::kNoObject)
        return BitVector();
    BitVector bits(std::size_t(objectNumber) + 1);
    bits.set(objectNumber);
    return bits;
}

} // namespace

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, qint32 arrayId, Archive::ObjectId objectNumber)
    : QEvent(type), m_arrayId(arrayId), m_objects(singleObject(objectNumber))
{
}

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, qint32 arrayId, BitVector objects, QVariant data)
    : QEvent(type), m_data(std::move(data)), m_arrayId(arrayId), m_objects(std::move(objects))
{
}

ArchiveObjectEvent::~ArchiveObjectEvent() = default;
