#include "components/lx_engine/programming/TimelineOptions.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineOptions::kRecordTag, "TimelineOptions"};
} // namespace

void TimelineOptions::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TimelineOptions::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
