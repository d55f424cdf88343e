#pragma once

// The saved view state of the pixel-matrix editor (array 35, object 6): the pixel
// matrices open as tabs and the last view of each.
//
// Stored form (inside the object's element): the plan part of AbstractPlanState.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractPlanState.h"

class LX_ENGINE_EXPORT PixelMatrixViewState : public AbstractPlanState
{
public:
    static constexpr int kTypeCode = 265;
    static constexpr Archive::ArrayId kArrayId = 35;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
