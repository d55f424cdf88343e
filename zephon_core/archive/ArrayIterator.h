#pragma once

// Walks the objects of one array in ascending id, either the committed state
// or as the calling thread's transaction sees it (pending additions included,
// pending copies in place of committed objects, pending deletions skipped).
// ArrayIterator<T> skips objects that are not of class T. Starts before the
// first object; each next() takes the database's lock for that step only, so
// objects other threads add or remove between steps may or may not be seen.
//
// Thread: the thread that made it (in-context iterators read that thread's
// transaction).

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

namespace Archive {

class ArrayBase;

class ZEPHON_CORE_EXPORT ArrayIteratorBase
{
public:
    ArrayIteratorBase(ArrayBase *array, bool inContext) : m_array(array), m_inContext(inContext) {}

    ArrayBase *array() const { return m_array; }
    bool isInContext() const { return m_inContext; }

protected:
    // Moves to the following object of any class; false at the end. Throws
    // code 12 when the array was emptied since the last step.
    bool step();
    const ConstObjectPtr<ObjectBase> &untypedCurrent() const { return m_current; }

private:
    ArrayBase *m_array;
    bool m_inContext;
    bool m_atEnd = false;
    ObjectId m_position = kNoObject;
    ConstObjectPtr<ObjectBase> m_current;
};

template <class T = ObjectBase>
class ArrayIterator : public ArrayIteratorBase
{
public:
    // From another iterator (arrayIterator() gives ArrayIterator<ObjectBase>):
    // the typed view continues from the same position.
    ArrayIterator(const ArrayIteratorBase &other) // NOLINT: implicit, typed view
        : ArrayIteratorBase(other)
    {
    }

    // Moves to the next object of class T; false (and an empty current) at
    // the end.
    bool next()
    {
        while (step()) {
            m_typed = ConstObjectPtr<T>(untypedCurrent());
            if (m_typed)
                return true;
        }
        m_typed = ConstObjectPtr<T>();
        return false;
    }

    const ConstObjectPtr<T> &current() const { return m_typed; }
    const T *operator->() const { return m_typed.get(); }
    const T &operator*() const { return *m_typed; }

private:
    ConstObjectPtr<T> m_typed;
};

// Throw code 3 or 8 for a missing database or array.
ZEPHON_CORE_EXPORT ArrayIterator<ObjectBase> arrayIterator(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase);
ZEPHON_CORE_EXPORT ArrayIterator<ObjectBase> arrayIteratorInContext(ArrayId arrayId,
                                                                    DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
