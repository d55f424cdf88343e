#pragma once

// The obsolete tab bar of the IO-module manager (array 35, object 10). Only
// projects older than format 141 hold one; the load fix-ups delete it and
// nothing creates it.
//
// Stored form (inside the object's element): the tab-bar part of AbstractTabBarState.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"

class LX_ENGINE_EXPORT IoMManagerState : public AbstractTabBarState
{
public:
    static constexpr int kTypeCode = 330;
    static constexpr Archive::ArrayId kArrayId = 35;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
