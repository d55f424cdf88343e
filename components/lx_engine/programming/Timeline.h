#pragma once

// A timeline of the programming (array 14). The project framework walks the
// timelines by object number only.
//
// Stand-in: holds nothing yet; the programming model completes it. Its stored form
// (no content inside the object's element) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT Timeline : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 110;
    static constexpr Archive::ArrayId kArrayId = 14;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
