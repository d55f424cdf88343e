#pragma once

// An in-context iterator whose current object can be made writable: walks the
// array as the calling thread's transaction sees it, and edit() returns the
// thread's copy of the object at its position. Thread: the transaction's.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArrayBase.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectPtr.h"

namespace Archive {

template <class T = ObjectBase>
class ArrayEditor : public ArrayIterator<T>
{
public:
    ArrayEditor(const ArrayIteratorBase &other) // NOLINT: implicit, typed view
        : ArrayIterator<T>(other)
    {
    }

    // The calling thread's writable copy of the current object (empty before
    // the first and after the last step); throws as Archive::editObject.
    ObjectPtr<T> edit() const
    {
        if (!this->current())
            return ObjectPtr<T>();
        return ObjectPtr<T>(this->array()->editObject(this->current()->objectId()));
    }
};

// Throws code 15 on the thread delivering the database's changes, 3 or 8 for
// a missing database or array.
ZEPHON_CORE_EXPORT ArrayEditor<ObjectBase> arrayEditor(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
