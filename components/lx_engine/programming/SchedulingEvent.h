#pragma once

// A scheduling event: a dated happening with a start, an optional end and an
// optional recurrence (the series part), and a number the system only keeps.
// Deleting it through its series part destroys the whole object.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingEventSeries.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

namespace Scheduling {

class LX_ENGINE_EXPORT Event : public Archive::ObjectBase, public EventSeries
{
public:
    static constexpr int kTypeCode = 354;

    qint32 auxValue() const { return m_auxValue; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_auxValue = -1;
};

} // namespace Scheduling
