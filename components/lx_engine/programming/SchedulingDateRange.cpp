#include "components/lx_engine/programming/SchedulingDateRange.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Scheduling::DateRange::kRecordTag, "Scheduling"};
} // namespace

namespace Scheduling {

void DateRange::load(InStream &stream)
{
    stream >> m_first >> m_last;
}

void DateRange::save(OutStream &stream) const
{
    stream << m_first << m_last;
}

} // namespace Scheduling
