#pragma once

// The panorama view state of the oldest project format (type 352, registered
// name "Yiv"): a tab bar and the last view of each plan. Never created; read
// and written again so that such projects keep it.
//
// Stored form (inside the object's element): the plan part of
// AbstractPlanState.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/AbstractPlanState.h"

namespace Yiv {

class LX_ENGINE_EXPORT PanoramaViewState : public AbstractPlanState
{
public:
    static constexpr int kTypeCode = 352;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};

} // namespace Yiv
