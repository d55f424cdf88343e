#pragma once

// Shared step of the built-in playback tables (crossfade paths, effect
// tables, dimmer curves): makes sure objects 0 to count - 1 of T's array hold
// a T, creating a default T named nameOf(number) at each number that does
// not, inside the calling thread's open edit transaction of `databaseId`.
// Present objects of class T are left untouched. An object of another class
// at a built-in number makes the creation fail with the database's error for
// an id that is taken (archive_exception code 16); errors pass on and leave
// the transaction open for the caller to roll back.
//
// Thread: the edit transaction's.

#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QString>

template <class T>
void ensureNamedBuiltIns(Archive::DatabaseId databaseId, int count, QString (*nameOf)(int))
{
    for (int number = 0; number < count; ++number) {
        if (Archive::getObjectInContext<T>(Archive::ObjectId(number), databaseId))
            continue;
        Archive::ObjectPtr<T> object = Archive::ObjectPtr<T>::make();
        object->setName(nameOf(number));
        Archive::ObjectId id = Archive::ObjectId(number);
        Archive::createObject(T::kArrayId, id, object, databaseId);
    }
}
