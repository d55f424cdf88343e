#include "components/lx_engine/interface/LegacyBitmapFontMetrics.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{LegacyBitmapFontMetrics::kRecordTag, "LegacyBitmapFontMetrics"};
} // namespace

void LegacyBitmapFontMetrics::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void LegacyBitmapFontMetrics::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
