#include "zephon_core/archive/PointerBase.h"

#include "zephon_core/archive/ObjectBase.h"

namespace Archive {

void PointerBase::CustomDeleter::operator()(ObjectBase *object) const noexcept
{
    if (reinterpret_cast<quintptr>(object) > kSpareMarker)
        delete object;
}

PointerBase::PointerBase(const PointerBase &other)
    : m_object(other.m_object), m_sequenceNumber(other.m_sequenceNumber), m_stamp(other.m_stamp)
{
    dropSpareMarker();
}

PointerBase::PointerBase(PointerBase &&other) noexcept
    : m_object(std::move(other.m_object))
    , m_sequenceNumber(other.m_sequenceNumber)
    , m_stamp(other.m_stamp)
{
    dropSpareMarker();
}

PointerBase &PointerBase::operator=(const PointerBase &other)
{
    m_object = other.m_object;
    m_sequenceNumber = other.m_sequenceNumber;
    m_stamp = other.m_stamp;
    dropSpareMarker();
    return *this;
}

PointerBase &PointerBase::operator=(PointerBase &&other) noexcept
{
    m_object = std::move(other.m_object);
    m_sequenceNumber = other.m_sequenceNumber;
    m_stamp = other.m_stamp;
    dropSpareMarker();
    return *this;
}

PointerBase PointerBase::fromMarker(Marker marker, quint32 sequenceNumber, quint32 stamp)
{
    // One shared owner per marker for the whole process; copies only count.
    static const std::shared_ptr<ObjectBase> s_deleted(reinterpret_cast<ObjectBase *>(kDeletedMarker),
                                                       CustomDeleter());
    static const std::shared_ptr<ObjectBase> s_spare(reinterpret_cast<ObjectBase *>(kSpareMarker),
                                                     CustomDeleter());
    PointerBase pointer;
    pointer.m_sequenceNumber = sequenceNumber;
    pointer.m_stamp = stamp;
    if (marker == kDeletedMarker)
        pointer.m_object = s_deleted;
    else if (marker == kSpareMarker)
        pointer.m_object = s_spare; // set directly: only copies drop it
    return pointer;
}

void PointerBase::dropSpareMarker()
{
    if (rawValue() == kSpareMarker)
        m_object.reset();
}

} // namespace Archive
