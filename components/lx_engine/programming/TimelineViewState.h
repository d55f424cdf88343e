#pragma once

// The saved view state of the timeline editor (array 35, object 8).
//
// Stand-in: holds nothing yet; the project settings model completes it. Its stored form
// (no content inside the object's element) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT TimelineViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 267;
    static constexpr Archive::ArrayId kArrayId = 35;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
