#include "components/lx_engine/programming/TimelineTransformData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineTransformData::kRecordTag, "TimelineTransformData"};
} // namespace

void TimelineTransformData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TimelineTransformData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
