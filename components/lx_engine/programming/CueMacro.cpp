#include "components/lx_engine/programming/CueMacro.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{CueMacro::kRecordTag, "CueMacro"};
} // namespace

void CueMacro::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void CueMacro::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
