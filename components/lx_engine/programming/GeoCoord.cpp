#include "components/lx_engine/programming/GeoCoord.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inline by its owners, never made from a stream alone.
const Archive::TypeRegistration s_registration{GeoCoord::kRecordTag, "GeoCoord"};
} // namespace

void GeoCoord::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void GeoCoord::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
