#pragma once

// The change signal of one object for one commit: the object after the
// change (empty when removed) and before it (empty when added or restored).
// A value; any thread.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/Transponder.h"

#include <QtCore/QMetaType>

namespace Archive {

class ZEPHON_CORE_EXPORT ObjectChangeSignal : public Transponder::Signal
{
public:
    ObjectChangeSignal() = default;
    ObjectChangeSignal(DatabaseId databaseId, ArrayId arrayId, ObjectId objectId,
                       ConstObjectPtr<ObjectBase> newObject, ConstObjectPtr<ObjectBase> oldObject);
    ObjectChangeSignal(const ObjectChangeSignal &) = default;
    ObjectChangeSignal(ObjectChangeSignal &&) noexcept = default;
    ObjectChangeSignal &operator=(const ObjectChangeSignal &) = default;
    ObjectChangeSignal &operator=(ObjectChangeSignal &&) noexcept = default;
    ~ObjectChangeSignal() override;

    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }
    const ConstObjectPtr<ObjectBase> &newObject() const { return m_newObject; }
    const ConstObjectPtr<ObjectBase> &oldObject() const { return m_oldObject; }

private:
    DatabaseId m_databaseId = kNoDatabase;
    ArrayId m_arrayId = kNoArray;
    ObjectId m_objectId = kNoObject;
    ConstObjectPtr<ObjectBase> m_newObject;
    ConstObjectPtr<ObjectBase> m_oldObject;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectChangeSignal)
