#include "zephon_core/archive/ObjectTransponder.h"

#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "os/DebugOutput.h"

namespace Archive {

ObjectTransponder::ObjectTransponder(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId,
                                     QObject *parent)
    : QObject(parent)
    , m_databaseId(databaseId == kCurrentDatabase ? currentDatabaseId() : databaseId)
    , m_arrayId(arrayId)
    , m_objectId(objectId)
{
    static const int s_metaTypeId = qRegisterMetaType<ObjectChangeSignal>("Archive::ObjectChangeSignal");
    Q_UNUSED(s_metaTypeId);
    database(databaseId == kCurrentDatabase ? kCurrentDatabase : m_databaseId)
        .array(m_arrayId)
        ->objectTransponders()
        .add(this);
}

ObjectTransponder::~ObjectTransponder()
{
    if (ArrayBase *array = findArray(m_arrayId, m_databaseId))
        array->objectTransponders().remove(this);
    else
        debugPrintf("ObjectTransponder of array %u outlived database %d\n", unsigned(m_arrayId),
                    int(m_databaseId));
}

void ObjectTransponder::notify(const Transponder::Signal &signal)
{
    const auto *objectSignal = dynamic_cast<const ObjectChangeSignal *>(&signal);
    if (!objectSignal || objectSignal->objectId() != m_objectId)
        return;
    Q_EMIT objectChanged(*objectSignal);
    if (m_callback)
        m_callback(*objectSignal);
}

} // namespace Archive
