#pragma once

// The project's resource manager (array 37, object 27): the table of the
// outside files the project uses, kept as an object of the project database
// so that edits to it are part of the edit transactions.
//
// Stand-in: holds the table only; the project settings model completes it
// with the working folder, resource updates and rescans. Array 37 is never
// saved, so the object has no type code of its own and no stored form.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/io/ResourceManager.h"

class LX_ENGINE_EXPORT TanselProjectResourceManager : public Archive::ObjectBase, public ResourceManager
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kObjectNumber = 27;

    // A copy of the whole table with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
