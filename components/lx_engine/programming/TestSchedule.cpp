#include "components/lx_engine/programming/TestSchedule.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TestSchedule::kRecordTag, "TestSchedule"};
} // namespace

void TestSchedule::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TestSchedule::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
