#include "components/lx_engine/programming/LookFragment.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LookFragment::kRecordTag, "LookFragment"};
} // namespace

void LookFragment::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void LookFragment::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
