#include "components/lx_engine/programming/LegacyWebUserAccount.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LegacyWebUserAccount::kRecordTag, "LegacyStreamedData"};
} // namespace

void LegacyWebUserAccount::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void LegacyWebUserAccount::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
