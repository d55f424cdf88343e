#include "components/lx_engine/interface/ThemeImageSourceLookup.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ThemeImageSourceLookup::kRecordTag, "ThemeImageSourceLookup"};
} // namespace

void ThemeImageSourceLookup::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void ThemeImageSourceLookup::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
