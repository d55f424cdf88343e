#pragma once

// A writable pointer to an object of class T that is not committed yet: a new
// object before it is added, or the calling thread's copy returned by
// Archive::editObject. Changes made through it become part of the edit
// transaction and are seen by other threads only after the commit; writing to
// the object after its commit is a fault, because readers share it.
//
// Thread: the thread of the edit transaction.

#include "zephon_core/archive/ConstObjectPtr.h"

#include <memory>
#include <utility>

namespace Archive {

template <class T>
class ObjectPtr : public ConstObjectPtr<T>
{
public:
    ObjectPtr() = default;

    template <class U>
    ObjectPtr(const ObjectPtr<U> &other) // NOLINT: implicit, checked
        : ConstObjectPtr<T>(static_cast<const PointerBase &>(other))
    {
    }

    // Takes ownership of a new object.
    explicit ObjectPtr(std::unique_ptr<T> object)
        : ConstObjectPtr<T>(PointerBase(std::shared_ptr<ObjectBase>(object.release(), PointerBase::CustomDeleter()), 0, 0))
    {
    }

    template <class... Args>
    static ObjectPtr make(Args &&...args)
    {
        ObjectPtr pointer;
        static_cast<PointerBase &>(pointer) = PointerBase(std::make_shared<T>(std::forward<Args>(args)...), 0, 0);
        return pointer;
    }

    // For the database: a writable view of a pending or new object, checked
    // like any conversion.
    static ObjectPtr fromPointer(const PointerBase &pointer)
    {
        ObjectPtr result;
        static_cast<PointerBase &>(result) = PointerBase::template checkedAs<T>(pointer);
        return result;
    }

    T *get() const { return static_cast<T *>(PointerBase::mutableBaseObject()); }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
};

} // namespace Archive
