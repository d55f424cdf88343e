#include "components/lx_engine/programming/Cue.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Cue::kRecordTag, "Cue"};
} // namespace

void Cue::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void Cue::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
