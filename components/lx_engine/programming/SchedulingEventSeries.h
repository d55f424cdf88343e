#pragma once

// The series part of a scheduling event: the model occurrence, the
// recurrence rule and how it ends, the date ranges of the series and the
// occurrences that differ from the model, by date. It is the second base of
// Scheduling::Event; its destructor is virtual so that deleting an event
// through this part destroys the whole object.
//
// Placeholder: constructs with its defaults; the programming-content model
// completes it (occurrenceExtent and the event's stored form).
//
// Thread: that of the event that holds it.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/SchedulingDateRange.h"
#include "components/lx_engine/programming/SchedulingExtent.h"
#include "components/lx_engine/programming/SchedulingRecurrenceEnd.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include <QtCore/QDate>

#include <map>
#include <set>

namespace Scheduling {

class LX_ENGINE_EXPORT EventSeries
{
public:
    EventSeries() = default;
    EventSeries(const EventSeries &) = default;
    EventSeries &operator=(const EventSeries &) = default;
    virtual ~EventSeries();

    // The first (model) occurrence.
    const Extent &extent() const { return m_extent; }
    const RecurrenceRule &rule() const { return m_rule; }
    const RecurrenceEnd &end() const { return m_end; }
    // Without duplicates, ordered by first then last.
    const std::set<DateRange> &dateRanges() const { return m_dateRanges; }
    // The occurrences that differ from the model, by their date.
    const std::map<QDate, Extent> &dateExtents() const { return m_dateExtents; }

private:
    Extent m_extent;
    RecurrenceRule m_rule;
    RecurrenceEnd m_end;
    std::set<DateRange> m_dateRanges;
    std::map<QDate, Extent> m_dateExtents;
};

} // namespace Scheduling
