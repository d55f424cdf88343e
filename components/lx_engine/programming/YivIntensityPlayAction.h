#pragma once

// A play action of a legacy playlist that sets an intensity.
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

class LX_ENGINE_EXPORT IntensityPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 362;

    qint32 intensity() const { return m_intensity; }

    quint8 actionKind() const override { return 5; }
    bool kindFlag() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_intensity = 100;
};

} // namespace Yiv
