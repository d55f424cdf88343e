#include "components/lx_engine/programming/DaliEl.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DaliEl::kRecordTag, "DaliEl"};
} // namespace

void DaliEl::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DaliEl::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
