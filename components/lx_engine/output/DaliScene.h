#pragma once

// A scene of a DALI interface (array 13).
//
// Stand-in: holds nothing yet; its own model completes it. Its stored form
// (no content inside the object's element) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT DaliScene : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 133;
    static constexpr Archive::ArrayId kArrayId = 13;
    // The type code of the stored directory of array kArrayId.
    static constexpr int kDirectoryTypeCode = 201;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
