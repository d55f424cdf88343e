#pragma once

// The series part of a scheduling event: the model occurrence, the
// recurrence rule and how it ends, the date ranges of the series and the
// occurrences that differ from the model, by date. It is the second base of
// Scheduling::Event; its destructor is virtual so that deleting an event
// through this part destroys the whole object. The system stores the ranges
// and the per-date occurrences without giving them a meaning.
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
    void setExtent(const Extent &extent) { m_extent = extent; }
    const RecurrenceRule &rule() const { return m_rule; }
    void setRule(const RecurrenceRule &rule) { m_rule = rule; }
    const RecurrenceEnd &end() const { return m_end; }
    void setEnd(const RecurrenceEnd &end) { m_end = end; }
    // Without duplicates, ordered by first then last.
    const std::set<DateRange> &dateRanges() const { return m_dateRanges; }
    void setDateRanges(const std::set<DateRange> &ranges) { m_dateRanges = ranges; }
    // The occurrences that differ from the model, by their date.
    const std::map<QDate, Extent> &dateExtents() const { return m_dateExtents; }

    // The occurrence of `date`, made first when absent as a copy of the
    // model occurrence moved to `date` (Extent::moveTo).
    Extent &occurrenceExtent(const QDate &date);

    friend bool operator==(const EventSeries &, const EventSeries &) = default;

private:
    Extent m_extent;
    RecurrenceRule m_rule;
    RecurrenceEnd m_end;
    std::set<DateRange> m_dateRanges;
    std::map<QDate, Extent> m_dateExtents;
};

} // namespace Scheduling
