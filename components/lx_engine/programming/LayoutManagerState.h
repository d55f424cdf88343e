#pragma once

// The saved view state of the layout editor (array 35, object 2): the layouts open
// as tabs and the last view of each layout.
//
// Stored form (inside the object's element): the plan part of AbstractPlanState.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractPlanState.h"

class LX_ENGINE_EXPORT LayoutManagerState : public AbstractPlanState
{
public:
    static constexpr int kTypeCode = 261;
    static constexpr Archive::ArrayId kArrayId = 35;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
