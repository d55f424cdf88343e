#include "components/lx_engine/programming/SchedulingEventSeries.h"

namespace Scheduling {

EventSeries::~EventSeries() = default;

Extent &EventSeries::occurrenceExtent(const QDate &date)
{
    auto found = m_dateExtents.find(date);
    if (found == m_dateExtents.end()) {
        Extent moved = m_extent;
        moved.moveTo(date);
        found = m_dateExtents.emplace(date, moved).first;
    }
    return found->second;
}

} // namespace Scheduling
