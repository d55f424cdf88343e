#include "zephon_core/archive/ChangeSnapshot.h"

#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/EditRecord.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

namespace Archive {

ChangeSnapshot captureChanges(DatabaseId databaseId)
{
    return database(databaseId).captureChanges();
}

void applyChanges(const ChangeSnapshot &snapshot, DatabaseId databaseId)
{
    for (const auto &[arrayId, objects] : snapshot) {
        for (const auto &[objectId, wanted] : objects) {
            const ConstObjectPtr<ObjectBase> committed = getObject(arrayId, objectId, databaseId);
            if (wanted.hasObject()) {
                if (!committed.hasObject())
                    restoreObject(arrayId, wanted, EditRecord::kNoCheck, databaseId);
                else
                    replaceObjectAt(arrayId, objectId, committed.sequenceNumber(), wanted, databaseId);
            } else if (committed.hasObject()) {
                deleteObject(arrayId, committed, databaseId);
            }
        }
    }
}

} // namespace Archive
