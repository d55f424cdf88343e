#include "components/lx_engine/programming/SerialString.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{SerialString::kRecordTag, "SerialString"};
} // namespace

void SerialString::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void SerialString::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
