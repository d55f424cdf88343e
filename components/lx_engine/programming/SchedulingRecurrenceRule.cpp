#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scheduling::RecurrenceRule::kRecordTag, "Scheduling"};
const Archive::TypeRegistration s_legacyFormRegistration{Scheduling::RecurrenceRule::kLegacyFormTag, "Scheduling"};
} // namespace

namespace Scheduling {

void RecurrenceRule::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void RecurrenceRule::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}

} // namespace Scheduling
