#pragma once

// The untyped part of every object pointer of the database: shared ownership
// of an object, plus the sequence number and modification stamp of its slot
// as they were when the pointer was taken (they travel with every copy).
//
// The raw values 0, 1 and 2 are markers, never objects: 0 no object, 1 the
// object was deleted in the current edit transaction (seen only in pending
// edits and pointers derived from them), 2 another form of no object.
// Copying keeps 1 and turns 2 into 0. Every test of existence (hasObject,
// operator bool) is false for all three.
//
// Thread: a value; copies may be used on any thread. The object it designates
// is read-only once committed.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

#include <memory>

namespace Archive {

class ObjectBase;

class ZEPHON_CORE_EXPORT PointerBase
{
public:
    enum Marker : quintptr { kNoObjectMarker = 0, kDeletedMarker = 1, kSpareMarker = 2 };

    // Owner deleter that frees real objects only, so that a marker can be
    // held by a shared owner like any object.
    struct ZEPHON_CORE_EXPORT CustomDeleter
    {
        void operator()(ObjectBase *object) const noexcept;
    };

    PointerBase() = default;
    PointerBase(std::shared_ptr<ObjectBase> object, quint32 sequenceNumber, quint32 stamp)
        : m_object(std::move(object)), m_sequenceNumber(sequenceNumber), m_stamp(stamp)
    {
    }
    PointerBase(const PointerBase &other);
    PointerBase(PointerBase &&other) noexcept;
    PointerBase &operator=(const PointerBase &other);
    PointerBase &operator=(PointerBase &&other) noexcept;
    ~PointerBase() = default;

    // A pointer holding `marker`; markers 1 and 2 have a shared owner.
    static PointerBase fromMarker(Marker marker, quint32 sequenceNumber = 0, quint32 stamp = 0);

    quintptr rawValue() const { return reinterpret_cast<quintptr>(m_object.get()); }
    bool hasObject() const { return rawValue() > kSpareMarker; }
    bool isDeletedMarker() const { return rawValue() == kDeletedMarker; }
    explicit operator bool() const { return hasObject(); }

    quint32 sequenceNumber() const { return m_sequenceNumber; }
    quint32 stamp() const { return m_stamp; }
    void setSequenceNumber(quint32 value) { m_sequenceNumber = value; }
    void setStamp(quint32 value) { m_stamp = value; }

    // The object, or null for every marker.
    const ObjectBase *baseObject() const { return hasObject() ? m_object.get() : nullptr; }
    // The number of pointers sharing the object (markers included).
    long useCount() const { return m_object.use_count(); }

    // For the database: the object of a pending or new pointer, writable.
    ObjectBase *mutableBaseObject() const { return hasObject() ? m_object.get() : nullptr; }

protected:
    // Shares `other`'s owner when its object is of class T; a real object of
    // another class gives an empty pointer; markers pass as they are.
    template <class T>
    static PointerBase checkedAs(const PointerBase &other)
    {
        if (other.hasObject() && !dynamic_cast<const T *>(other.baseObject()))
            return PointerBase();
        return other;
    }

private:
    void dropSpareMarker();

    std::shared_ptr<ObjectBase> m_object;
    quint32 m_sequenceNumber = 0;
    quint32 m_stamp = 0;
};

} // namespace Archive
