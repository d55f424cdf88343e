#pragma once

// One mapping of a video controller's output regions onto its layout (array
// 36).
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). It already holds its content-target map
// (ContentTarget.h), whose stored form the model's load and save use.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/ContentTarget.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT Composition : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 250;
    static constexpr Archive::ArrayId kArrayId = 36;

    const UserObjectId &identity() const { return m_identity; }
    // Number of the video controller (array 19); -1 none.
    qint32 controller() const { return m_controller; }
    // Content-target index to content target.
    const ContentTargets &contentTargets() const { return m_contentTargets; }
    void setContentTargets(const ContentTargets &targets) { m_contentTargets = targets; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    qint32 m_controller = -1;
    ContentTargets m_contentTargets;
};
