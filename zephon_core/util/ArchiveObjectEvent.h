#pragma once

// An event that names objects of one database array: the array id, a bit set
// of object numbers (bit n set: object n is meant) and a free payload. Posted
// or sent between components that must not know each other (an editor asking
// a list to show a new object, a view asking for an object to be edited);
// derived events add fields of their own.
//
// Thread: a value while it travels; read on the receiver's thread. The event
// owns its bit set and payload.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QEvent>
#include <QtCore/QVariant>

class ZEPHON_CORE_EXPORT ArchiveObjectEvent : public QEvent
{
public:
    // One object: `objects` gets objectNumber + 1 bits with only bit
    // objectNumber set. kNoObject (-1) gives an empty set. The set takes
    // objectNumber / 8 bytes: the caller passes a number of an existing object.
    ArchiveObjectEvent(QEvent::Type type, qint32 arrayId, Archive::ObjectId objectNumber);
    // Any number of objects, and optionally a payload.
    ArchiveObjectEvent(QEvent::Type type, qint32 arrayId, BitVector objects, QVariant data = QVariant());
    ~ArchiveObjectEvent() override;

    qint32 arrayId() const { return m_arrayId; }
    const BitVector &objects() const { return m_objects; }
    // Invalid unless given or set.
    const QVariant &data() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }

private:
    QVariant m_data;
    qint32 m_arrayId;
    BitVector m_objects;
};
