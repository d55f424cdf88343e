#include "components/lx_engine/programming/DaliTestSchedule.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DaliTestSchedule::kRecordTag, "DaliTestSchedule"};
} // namespace

void DaliTestSchedule::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DaliTestSchedule::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
