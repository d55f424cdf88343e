#pragma once

// The saved view state of the DALI view (array 35, object 7): the DALI interfaces
// open as tabs.
//
// Stored form (inside the object's element): the tab-bar part of AbstractTabBarState.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"

class LX_ENGINE_EXPORT DaliViewState : public AbstractTabBarState
{
public:
    static constexpr int kTypeCode = 266;
    static constexpr Archive::ArrayId kArrayId = 35;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
