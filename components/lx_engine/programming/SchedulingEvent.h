#pragma once

// A scheduling event: a dated happening with a start, an optional end and an
// optional recurrence (the series part), and a number the system only keeps
// (`auxValue`, -1 by default). Deleting it through its series part destroys
// the whole object.
//
// Stored form (save writes the newest; load reads every form from the
// oldest): the model extent (element 516 from version 386, bare legacy form
// before); from 386 the per-date extents (element "map"); the rule (element
// 652 from 584, legacy element 364 before); for a rule other than Once the
// recurrence end (int8 kind and its payload from 365, a bare date before) and
// the date ranges (element "set" of elements 518 from 387, of bare dates
// before); last auxValue. A recurrence-end kind outside 0-2 read from a
// stream becomes Never, so that a save never meets one.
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
    void setAuxValue(qint32 value) { m_auxValue = value; }

    // Loading replaces every field of the event.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_auxValue = -1;
};

} // namespace Scheduling
