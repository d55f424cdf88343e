#include "components/lx_engine/interface/SkinTransition.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SkinTransition::kRecordTag, "SkinTransition"};
} // namespace

void SkinTransition::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void SkinTransition::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
