#include "components/lx_engine/programming/SchedulingEventSeries.h"

namespace Scheduling {

EventSeries::~EventSeries() = default;

} // namespace Scheduling
