#pragma once

// Shared step of the built-in playback tables (crossfade paths, effect
// tables, dimmer curves): makes sure objects 0 to count - 1 of T's array hold
// a T, creating at each number that does not a T given that built-in's name
// and table (T::setToBuiltIn), inside the calling thread's open edit
// transaction of `databaseId`. Present objects of class T are left untouched,
// whatever their name or table. An object of another class at a built-in
// number makes the creation fail with the database's error for an id that is
// taken (archive_exception code 16); errors pass on and leave the transaction
// open for the caller to roll back.
//
// Thread: the edit transaction's.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

template <class T>
void ensureBuiltInObjects(Archive::DatabaseId databaseId, int count)
{
    for (int number = 0; number < count; ++number) {
        if (Archive::getObjectInContext<T>(Archive::ObjectId(number), databaseId))
            continue;
        Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::make();
        object->setToBuiltIn(number);
        Archive::ObjectId id = Archive::ObjectId(number);
        Archive::createObject(T::kArrayId, id, object, databaseId);
    }
}

// Every built-in table a project must hold: the crossfade paths, effect
// tables and dimmer curves missing from `databaseId` are created as above.
// Same transaction rule and errors.
LX_ENGINE_EXPORT void ensureBuiltInTables(Archive::DatabaseId databaseId);
