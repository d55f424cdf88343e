#include "components/lx_engine/programming/TimelineEl.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TimelineEl::kRecordTag, "TimelineEl"};
} // namespace

void TimelineEl::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TimelineEl::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
