#include "components/lx_engine/interface/BitmapFont.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BitmapFont::kRecordTag, "BitmapFont"};
} // namespace

void BitmapFont::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void BitmapFont::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
