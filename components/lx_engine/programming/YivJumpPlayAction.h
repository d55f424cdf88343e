#pragma once

// A play action of a legacy playlist that jumps to another step.
//
// Placeholder: constructs with its factory defaults; the legacy-format model
// completes it. Until then its stored form is refused (load and save throw,
// see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT JumpPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 357;

    quint32 target() const { return m_target; }

    quint8 actionKind() const override { return 2; }
    bool kindFlag() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint32 m_target = 0x7FFFFFFF;
};

} // namespace Yiv
