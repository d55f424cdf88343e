#include "components/lx_engine/programming/SchedulingDateRange.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scheduling::DateRange::kRecordTag, "Scheduling"};
} // namespace

namespace Scheduling {

void DateRange::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DateRange::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}

} // namespace Scheduling
