#include "zephon_core/archive/ArrayEditor.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"

namespace Archive {

ArrayEditor<ObjectBase> arrayEditor(ArrayId arrayId, DatabaseId databaseId)
{
    Database &db = database(databaseId);
    if (db.isDeliveringThread())
        throw archive_exception(archive_exception::kTransactionCallingTransponders, kNoObject, arrayId, db.id());
    return ArrayIteratorBase(db.array(arrayId), true);
}

} // namespace Archive
