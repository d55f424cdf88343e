#include "components/lx_engine/interface/SkinPropertyKey.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SkinPropertyKey::kRecordTag, "SkinPropertyKey"};
} // namespace

void SkinPropertyKey::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void SkinPropertyKey::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
