#include "components/lx_engine/programming/DynamicTextPart.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{DynamicTextPart::kRecordTag, "DynamicTextPart"};
} // namespace

void DynamicTextPart::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DynamicTextPart::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
