#pragma once

// The project's text slot values: named texts that dynamic text content shows
// (array 0, object 11).
//
// Stand-in: holds nothing yet; the programming model completes it. Its stored form
// (no content inside the object's element) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT TextSlotValues : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 207;
    static constexpr Archive::ArrayId kArrayId = 0;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
