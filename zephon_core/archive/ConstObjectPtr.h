#pragma once

// A read-only, type-checked pointer to a stored object of class T (see
// PointerBase for ownership, the slot values it carries and the markers).
// Converting from a pointer of another class checks the object's dynamic
// class: an object that is not a T gives an empty pointer; the deleted marker
// passes unchanged.
//
// Thread: a value; any thread.

#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/PointerBase.h"

namespace Archive {

template <class T>
class ConstObjectPtr : public PointerBase
{
public:
    ConstObjectPtr() = default;

    template <class U>
    ConstObjectPtr(const ConstObjectPtr<U> &other) // NOLINT: implicit, checked
        : PointerBase(checkedAs<T>(other))
    {
    }

    explicit ConstObjectPtr(const PointerBase &other) : PointerBase(checkedAs<T>(other)) {}

    // Null for an empty pointer and for every marker.
    const T *get() const { return static_cast<const T *>(baseObject()); }
    const T *operator->() const { return get(); }
    const T &operator*() const { return *get(); }
};

} // namespace Archive
