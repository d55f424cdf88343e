#include "components/lx_engine/programming/WaypointSection.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{WaypointSection::kRecordTag, "WaypointSection"};
} // namespace

void WaypointSection::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void WaypointSection::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
