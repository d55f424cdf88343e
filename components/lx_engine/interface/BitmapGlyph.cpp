#include "components/lx_engine/interface/BitmapGlyph.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BitmapGlyph::kRecordTag, "BitmapFont"};
} // namespace

void BitmapGlyph::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void BitmapGlyph::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
