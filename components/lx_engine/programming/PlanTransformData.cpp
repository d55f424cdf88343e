#include "components/lx_engine/programming/PlanTransformData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{PlanTransformData::kRecordTag, "PlanTransformData"};
} // namespace

void PlanTransformData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void PlanTransformData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
