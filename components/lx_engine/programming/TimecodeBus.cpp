#include "components/lx_engine/programming/TimecodeBus.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimecodeBus::kRecordTag, "TimecodeBuses"};
} // namespace

void TimecodeBus::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TimecodeBus::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
