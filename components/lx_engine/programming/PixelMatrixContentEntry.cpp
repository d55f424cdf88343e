#include "components/lx_engine/programming/PixelMatrixContentEntry.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{PixelMatrixContentEntry::kRecordTag, "PixmatFixtureInfo"};
} // namespace

void PixelMatrixContentEntry::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void PixelMatrixContentEntry::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
