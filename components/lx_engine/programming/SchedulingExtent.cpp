#include "components/lx_engine/programming/SchedulingExtent.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Scheduling::Extent::kRecordTag, "Scheduling"};
} // namespace

namespace Scheduling {

void Extent::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void Extent::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}

} // namespace Scheduling
