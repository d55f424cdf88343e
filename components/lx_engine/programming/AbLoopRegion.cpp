#include "components/lx_engine/programming/AbLoopRegion.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AbLoopRegion::kRecordTag, "AbLoopRegion"};
} // namespace

void AbLoopRegion::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void AbLoopRegion::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
