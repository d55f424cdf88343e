#pragma once

// The numbered directory of the objects of class T in array `arrayId`: the
// two maps of DirectoryBase, typed by the array whose objects they number so
// that the directories of different arrays are different types. Thread: a
// part of a stored object (read-only once committed).

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/DirectoryBase.h"

template <class T, Archive::ArrayId arrayId>
class Directory : public DirectoryBase
{
public:
    using ObjectType = T;
    static constexpr Archive::ArrayId kDirectedArrayId = arrayId;
};
