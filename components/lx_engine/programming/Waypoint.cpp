#include "components/lx_engine/programming/Waypoint.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Waypoint::kRecordTag, "WaypointSection"};
} // namespace

void Waypoint::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void Waypoint::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
