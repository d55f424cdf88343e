#include "components/lx_engine/interface/LegacyThemeItem.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{LegacyThemeItem::kRecordTag, "LegacyStreamedData"};
} // namespace

void LegacyThemeItem::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void LegacyThemeItem::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
