#pragma once

// One committed change of one object: the object after the change (empty
// when it was removed) and before it (empty when it was added or restored).
// A value; any thread. Both pointers keep their objects alive.

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

namespace Archive {

struct ArrayObjectChange
{
    ObjectId objectId = kNoObject;
    ConstObjectPtr<ObjectBase> newObject;
    ConstObjectPtr<ObjectBase> oldObject;

    // Orders changes by object id, and finds them by id alone.
    struct ById
    {
        using is_transparent = void;
        bool operator()(const ArrayObjectChange &a, const ArrayObjectChange &b) const { return a.objectId < b.objectId; }
        bool operator()(ObjectId a, const ArrayObjectChange &b) const { return a < b.objectId; }
        bool operator()(const ArrayObjectChange &a, ObjectId b) const { return a.objectId < b; }
    };
};

} // namespace Archive
