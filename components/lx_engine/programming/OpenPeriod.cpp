#include "components/lx_engine/programming/OpenPeriod.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OpenPeriod::kRecordTag, "OpenPeriod"};
} // namespace

void OpenPeriod::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void OpenPeriod::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
