#include "components/lx_engine/programming/TimelineFragment.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineFragment::kRecordTag, "TimelineFragment"};
} // namespace

void TimelineFragment::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TimelineFragment::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
