#include "components/lx_engine/programming/NewInterfaceData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{NewInterfaceData::kRecordTag, "NewInterfaceData"};
} // namespace

void NewInterfaceData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void NewInterfaceData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
