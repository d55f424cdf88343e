#include "zephon_core/archive/ArrayTransponder.h"

#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "os/DebugOutput.h"

namespace Archive {

ArrayTransponder::ArrayTransponder(ArrayId arrayId, DatabaseId databaseId, QObject *parent)
    : QObject(parent)
    , m_databaseId(databaseId == kCurrentDatabase ? currentDatabaseId() : databaseId)
    , m_arrayId(arrayId)
{
    static const int s_metaTypeId = qRegisterMetaType<ArrayChangeSignal>("Archive::ArrayChangeSignal");
    Q_UNUSED(s_metaTypeId);
    // database() names the id it looked up, -1 when none was current.
    database(databaseId == kCurrentDatabase ? kCurrentDatabase : m_databaseId)
        .array(m_arrayId)
        ->arrayTransponders()
        .add(this);
}

ArrayTransponder::~ArrayTransponder()
{
    if (ArrayBase *array = findArray(m_arrayId, m_databaseId))
        array->arrayTransponders().remove(this);
    else
        debugPrintf("ArrayTransponder of array %u outlived database %d\n", unsigned(m_arrayId),
                    int(m_databaseId));
}

void ArrayTransponder::notify(const Transponder::Signal &signal)
{
    const auto *arraySignal = dynamic_cast<const ArrayChangeSignal *>(&signal);
    if (!arraySignal)
        return;
    Q_EMIT arrayChanged(*arraySignal);
    if (m_callback)
        m_callback(*arraySignal);
}

} // namespace Archive
