#include "components/lx_engine/programming/DaylightSavingRule.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inline by its owners, never made from a stream alone.
const Archive::TypeRegistration s_registration{DaylightSavingRule::kRecordTag, "DaylightSavingRule"};
} // namespace

void DaylightSavingRule::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void DaylightSavingRule::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
