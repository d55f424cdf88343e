#pragma once

// The legacy schedule view state: one site location.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LocationData.h"
#include "zephon_core/archive/ObjectBase.h"

namespace Yiv {

class LX_ENGINE_EXPORT ScheduleViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 379;

    const LocationData &location() const { return m_location; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    LocationData m_location;
};

} // namespace Yiv
