#include "components/lx_engine/programming/TextProperties.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TextProperties::kRecordTag, "TextProperties"};
} // namespace

void TextProperties::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TextProperties::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
